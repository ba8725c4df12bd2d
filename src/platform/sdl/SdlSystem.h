#pragma once
// What the app needs of SDL beyond drawing and sound: the browser, time, its log.

#include <string>

namespace ougon::sdl {

// Opens the URL in the system browser; false (logged) when it cannot.
bool openUrl(const std::string& url);
// Puts the text on the system's clipboard; false (logged) when it cannot.
bool copyToClipboard(const std::string& text);
// SDL's text input (and a screen keyboard where there is one) runs while a text field has the
// focus.
void followTextFocus(bool focused);
// SDL's own messages go to the development log.
void routeLogToDevLog();
// SDL takes no signals: the app handles SIGTERM and SIGINT itself. Call before any SDL_Init.
void leaveSignalsToApp();
// In a web page: keys are taken only from the canvas (the page keeps its own), and the page's
// visibility alone moves the game to the background and back, so SDL's window shown and hidden
// events, which it queues for a frame that does not come while the page is hidden, are dropped;
// so is its quit on the page's unloading: a page is never quit, and its going away is a trip to
// the background (it may come back from the browser's page cache). Call before the window is made.
void embedInPage();
// Monotonic seconds, and a sleep that yields the processor.
double seconds();
void sleep(double seconds);
// Shows a blocking error box (a start that failed); false when there is no display.
bool showError(const std::string& title, const std::string& message);

}  // namespace ougon::sdl
