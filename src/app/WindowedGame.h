#pragma once
// The game in a window, one turn of the loop at a time: step() takes the events that came since
// the last turn and, unless the app is in the background or has quit, runs and draws one frame.
// It never waits, so whoever calls it decides when the next turn comes: the desktop's loop
// (paced to the display) or the browser's per-frame callback.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrameClock.h"
#include "app/GameRun.h"
#include "platform/EngineContext.h"
#include "platform/System.h"

namespace ougon {

class FrameLog;
class SdlAudio;
class SdlRenderer;
class SdlWindow;
enum class AppEvent;

class WindowedGame {
public:
    // How the start-up runs: whole in the constructor, or (for a browser page, which paints and
    // takes input only between tasks) the window and renderer there and each later part in a
    // step() of its own.
    enum class StartUp { Whole, InSteps };

    // Opens the window and the renderer, opens the sound device and loads the first scene, in an
    // engine context of its own. Throws std::runtime_error when the window, the renderer or the
    // first scene cannot be made (in steps, from the step() that makes it), and
    // std::logic_error while another run lives. The window's icon is set after the first frame
    // is shown.
    explicit WindowedGame(const Options& options, StartUp start_up = StartUp::Whole);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // One turn: the next part of a start-up in steps, else a frame.
    void step();
    // Takes the window's pending events (touches wait in the pointer feed for the next step).
    void takeEvents();
    // Whether a press, release or wheel waits for the next step.
    bool touchPending() const;
    // Where the page, not the window's display, tells the safe area (a browser's insets), in the
    // game viewport's pixels; from then on the display's usable bounds are not asked.
    void setPageInsets(SafeInsets insets) { page_insets_ = insets; }
    // What the last frame showed, for pacing the next.
    FrameActivity activity(bool focused) const { return run_.activity(focused); }

    // The life-cycle changes that do not arrive as window events (a signal, the page's
    // visibility). Each does nothing when the app is in that state already.
    void quit(const char* why);
    void toBackground();
    void toForeground();

    // Whether the start-up is through (the first scene loaded).
    bool started() const { return next_part_ >= Part::Icon; }
    bool running() const { return !run_.hasQuit(); }
    bool inBackground() const { return run_.inBackground(); }
    SdlWindow& window() { return *window_; }
    SdlRenderer& renderer() { return *renderer_; }
    SdlAudio& audio() { return *audio_; }
    // How many frames have been drawn.
    unsigned long long framesDrawn() const { return frames_drawn_; }

private:
    // What is left of the start-up, in order; the icon waits for the first frame.
    enum class Part { Audio, Scene, Icon, Done };
    void startPart();
    void handle(const std::vector<AppEvent>& events);
    // The viewport's size and safe area to the engine; returns the viewport.
    Rect syncScreen();

    EngineContext engine_;  // first made, last gone
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    SdlAudio* audio_ = nullptr;  // owned by the engine context's Audio
    GameRun run_;
    FrameClock clock_;
    std::unique_ptr<FrameLog> frame_log_;
    std::weak_ptr<void> shown_scene_;  // the scene drawn last (its root's token)
    unsigned long long frames_drawn_ = 0;
    std::optional<SafeInsets> page_insets_;
    std::string first_scene_;
    Part next_part_ = Part::Audio;
};

}  // namespace ougon
