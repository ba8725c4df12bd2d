#pragma once
// When the next frame runs, from what the last one showed. The display's full rate while the
// player touches the screen or watches something move closely (a list sliding, a dialog opening,
// a tap effect, text being typed), and for a short time after; a low rate while only the sky, the
// idle animations and the counters change; a lower one still while the window shows but does not
// have the focus. The game itself runs on elapsed time, so the rate changes only how often it is
// looked at. Free of any platform: the desktop loop and a browser's per-frame callback both ask it.
//
//   FramePacer pacer(display_hz);
//   ... run and present a frame ...
//   const double wait = pacer.interval(activity, now);  // seconds from this frame's start to the next

namespace ougon {

// What a frame showed, as the engine reports it.
struct FrameActivity {
    bool input = false;   // the pointer held, or pressed, released or wheeled in the frame
    bool motion = false;  // something the player watches closely moving
    bool focused = true;  // the window has the input focus
};

class FramePacer {
public:
    static constexpr double IDLE_RATE = 20.0;       // frames a second with only idle things moving
    static constexpr double UNFOCUSED_RATE = 8.0;   // frames a second without the focus
    static constexpr double LINGER_SECONDS = 0.5;   // full rate kept after the last input or motion

    explicit FramePacer(double full_rate = 60.0);
    // The display's refresh, frames a second (it may change as the window moves between displays).
    void setFullRate(double rate);

    // After a frame that ran at `now` (monotonic seconds) and showed `activity`: the seconds from
    // this frame's start to the next one's.
    double interval(const FrameActivity& activity, double now);
    // Whether the last interval was the full rate's.
    bool atFullRate() const { return full_; }

private:
    double full_period_;
    double busy_until_;
    bool full_ = true;
};

}  // namespace ougon
