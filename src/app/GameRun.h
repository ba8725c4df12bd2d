#pragma once
// The running game as the windowed loop and the headless runner both drive it: one frame at a
// time, the pointer fed between frames, the trip to the background and back, and the one quit
// path.

#include <functional>

#include "app/FramePacer.h"
#include "platform/PointerFeed.h"

namespace ougon {

class GameRun {
public:
    // `on_pause(true)` when the app goes to the background, `on_pause(false)` when it is back.
    explicit GameRun(std::function<void(bool)> on_pause = {});

    PointerFeed& pointer() { return pointer_; }
    const PointerFeed& pointer() const { return pointer_; }

    // One frame of `dt` seconds: the pointer fed since the last frame, the UI's clicks and drags,
    // controllers starting and running, tweens and the rewarded-video stand-in, then the frame's
    // end (destroyed nodes go, a scene asked for loads).
    void frame(double dt);

    // Each is false (and does nothing) when the app is in that state already.
    // What the frame just run showed, for the pacing of the next one; `focused`: the window has
    // the input focus. A press or release waiting for the next frame counts as input.
    FrameActivity activity(bool focused) const;

    bool toBackground();
    bool toForeground();
    bool inBackground() const { return background_; }

    // Tells every controller (they save), once; later calls do nothing.
    void quit();
    bool hasQuit() const { return quit_; }

private:
    std::function<void(bool)> on_pause_;
    PointerFeed pointer_;
    bool background_ = false;
    bool quit_ = false;
};

}  // namespace ougon
