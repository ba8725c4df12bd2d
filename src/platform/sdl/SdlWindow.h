#pragma once
// The game's window (9:16, resizable, sharp on high-density screens, opened at a comfortable size
// for the display) and its events: pointer input into a PointerFeed, and the app's life-cycle
// events for the loop.

#include <string>
#include <vector>

#include "base/Math.h"
#include "platform/System.h"

struct SDL_Window;
union SDL_Event;

namespace ougon {

class PointerFeed;

enum class AppEvent {
    Quit,        // the window was closed or the system ends the app
    Background,  // minimised or hidden, or the system sent the app to the background
    Foreground,  // restored or shown again
};

// How event coordinates map into the game viewport.
struct EventMapping {
    Vec2 window_points;  // the window's size in points (mouse coordinates)
    Vec2 output_pixels;  // the drawable's size in pixels
    Rect viewport;       // the game viewport inside the drawable, pixels
};

// Passes one SDL event on: pointer events to the feed (the mouse's primary button and touches;
// touches that SDL also reports as mouse events count once), life-cycle events to `out`. A press
// outside the game viewport (on the letterbox) is ignored. F11 (or Alt+Enter) toggles full screen.
void translateEvent(const SDL_Event& e, const EventMapping& map, PointerFeed& feed,
                    std::vector<AppEvent>& out);

class SdlWindow {
public:
    // Starts SDL's video and opens the window; throws std::runtime_error on failure.
    explicit SdlWindow(const std::string& title);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    // The window's icon from a picture file (SVG or PNG); false (logged) when it cannot be read.
    bool setIcon(const std::string& picture_file);
    // The edges of the game viewport that lie outside the display's usable bounds (a system bar,
    // a notch the display leaves out), in viewport pixels.
    SafeInsets safeInsets(const Rect& viewport);
    // The display's refresh rate in frames a second (60 when it does not say).
    int refreshRate() const;
    // Whether the window has the input focus.
    bool focused() const;
    // Handles every pending event.
    std::vector<AppEvent> poll(PointerFeed& feed, const Rect& viewport);
    // Sleeps until an event is pending or timeout_ms pass; the event is left for poll().
    void waitForEvent(int timeout_ms);

private:
    EventMapping mapping(const Rect& viewport) const;
    SDL_Window* window_ = nullptr;
    Rect insets_for_{-1.f, -1.f, 0.f, 0.f};  // the window's place and drawable when last asked
    Rect insets_viewport_;
    SafeInsets insets_;
};

}  // namespace ougon
