#pragma once
// Turns pointer events (mouse primary button or the first touch), which may come several per
// frame, into the one pointer view per frame that Input gives the game. A release that arrives in
// the frame of its press, or a press in the frame of a release, waits for the next frame, so
// every press is seen down for at least one frame and every release is seen.

#include <deque>

#include "base/Math.h"

namespace ougon {

class PointerFeed {
public:
    static constexpr long MOUSE = -1;  // finger id of the mouse

    // Positions are game-viewport pixels, y down.
    void press(Vec2 position, long finger = MOUSE);
    void move(Vec2 position, long finger = MOUSE);
    void release(Vec2 position, long finger = MOUSE);
    // The press ends without a release (the window lost the touch).
    void cancel();
    void wheel(float up);

    // Starts a frame: clears the last frame's edges and applies the events queued since.
    void beginFrame();
    // Forgets the held press and every queued event (the app went to the background).
    void reset();

    bool pending() const { return !queue_.empty(); }
    // Whether a press, release, cancel or wheel waits for a frame: what the player does, not a
    // pointer merely moving over the window.
    bool actionPending() const;

private:
    enum class Kind { Press, Move, Release, Cancel, Wheel };
    struct Event {
        Kind kind;
        Vec2 position;
        long finger;
        float wheel = 0.f;
    };
    // Applies one event; false when it has to wait for the next frame.
    bool apply(const Event& e);

    std::deque<Event> queue_;
    long tracked_finger_ = MOUSE;  // the finger of the held press
};

}  // namespace ougon
