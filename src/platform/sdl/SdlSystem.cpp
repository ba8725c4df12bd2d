/*
 * Thin calls into SDL for the browser, the clipboard, text input, time and error boxes, with its
 * zero-for-success results turned into bools. A URL or a copy that fails, and SDL's own messages
 * once routed, end up in DevLog. leaveSignalsToApp() and embedInPage() work through hints and an
 * event filter, so they have to run before the things they influence.
 */
#include "platform/sdl/SdlSystem.h"

#include <SDL.h>

#include "base/DevLog.h"

namespace ougon::sdl {
namespace {

// Whatever ranks below a warning, debug and verbose messages included, becomes an info line.
void logToDevLog(void*, int, SDL_LogPriority priority, const char* message) {
    const std::string line = std::string("SDL: ") + message;
    if (priority >= SDL_LOG_PRIORITY_ERROR)
        DevLog::error(line);
    else if (priority == SDL_LOG_PRIORITY_WARN)
        DevLog::warning(line);
    else
        DevLog::info(line);
}

}  // namespace

bool openUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    DevLog::error("URL を開けません: " + url + " (" + SDL_GetError() + ")");
    return false;
}

bool copyToClipboard(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    DevLog::error(std::string("クリップボードにコピーできません: ") + SDL_GetError());
    return false;
}

void followTextFocus(bool focused) {
    if (focused) SDL_StartTextInput();
    else SDL_StopTextInput();
}

void routeLogToDevLog() { SDL_LogSetOutputFunction(logToDevLog, nullptr); }

namespace {
// SDL queues an event when its filter returns 1 and drops it on 0.
int dropPageLifeCycleEvents(void*, SDL_Event* e) {
    if (e->type == SDL_QUIT) return 0;
    if (e->type != SDL_WINDOWEVENT) return 1;
    switch (e->window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            return 0;
        default:
            return 1;
    }
}
}  // namespace

void embedInPage() {
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    SDL_SetEventFilter(dropPageLifeCycleEvents, nullptr);
}

void leaveSignalsToApp() { SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); }

double seconds() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

// Cut down to whole milliseconds: 0.0169 s sleeps 16 ms.
void sleep(double s) {
    if (s > 0.0) SDL_Delay(Uint32(s * 1000.0));
}

bool showError(const std::string& title, const std::string& message) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

}  // namespace ougon::sdl
