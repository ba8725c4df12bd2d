#pragma once
// The elapsed time of each frame of the windowed loop, from a monotonic time source.
//
// Long frames reach the game as they are, up to MAX_FRAME_SECONDS: the game's timers make up
// missed periods one per frame, so a frame of a few seconds (a slow machine, a window being
// dragged) must be seen whole. Longer stalls (a debugger, a suspended laptop) are cut to the
// limit. The time spent in the background never counts: the loop resets the clock on return, and
// the return reward pays for the time away instead. Nor does loading a scene.

#include <functional>

namespace ougon {

class FrameClock {
public:
    static constexpr double MAX_FRAME_SECONDS = 3.0;

    // `now` gives seconds from any fixed origin, monotonic.
    explicit FrameClock(std::function<double()> now);
    // Seconds since the previous tick (or reset), within [0, MAX_FRAME_SECONDS].
    double tick();
    // The next tick measures from now.
    void reset();

private:
    std::function<double()> now_;
    double last_;
};

}  // namespace ougon
