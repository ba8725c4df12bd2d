/*
 * Queues pointer events as they arrive and replays them into the shared pointer state at the start
 * of a frame. beginFrame() clears the per-frame fields, then applies events from the front until
 * apply() refuses one; that event and all behind it wait, in order, for the next frame. This keeps
 * a press and its release in separate frames, so a fast tap is not lost. While the pointer is
 * held, only the tracked finger can move or release it.
 */
#include "platform/PointerFeed.h"

#include <algorithm>

#include "platform/Input.h"

namespace ougon {

void PointerFeed::press(Vec2 position, long finger) { queue_.push_back({Kind::Press, position, finger}); }
void PointerFeed::move(Vec2 position, long finger) { queue_.push_back({Kind::Move, position, finger}); }
void PointerFeed::release(Vec2 position, long finger) {
    queue_.push_back({Kind::Release, position, finger});
}
void PointerFeed::cancel() { queue_.push_back({Kind::Cancel, {}, MOUSE}); }
void PointerFeed::wheel(float up) { queue_.push_back({Kind::Wheel, {}, MOUSE, up}); }

// Waiting moves do not count, only events of the other kinds.
bool PointerFeed::actionPending() const {
    return std::any_of(queue_.begin(), queue_.end(), [](const Event& e) { return e.kind != Kind::Move; });
}

void PointerFeed::reset() {
    queue_.clear();
    PointerState& p = Input::mutablePointer();
    // The position survives, so the next delta is not measured from the default position.
    const Vec2 at = p.position;
    p = PointerState{};
    p.position = at;
    tracked_finger_ = MOUSE;
}

void PointerFeed::beginFrame() {
    PointerState& p = Input::mutablePointer();
    p.went_down = p.went_up = p.cancelled = p.touch_moved = false;
    p.delta = {};
    p.wheel = 0.f;
    const Vec2 start = p.position;
    while (!queue_.empty() && apply(queue_.front())) queue_.pop_front();
    // The press frame measures from the press point, every later frame from the last frame.
    p.delta = p.went_down ? Vec2{} : p.position - start;
}

// True means the event is finished with, applied or ignored; false leaves it in the queue for the
// next frame.
bool PointerFeed::apply(const Event& e) {
    PointerState& p = Input::mutablePointer();
    const bool is_touch = e.finger != MOUSE;
    switch (e.kind) {
        case Kind::Press:
            if (p.held) return true;  // a second finger or button: only the first one counts
            // One frame cannot show a release and a new press. Two taps queued at once therefore
            // take four frames: press, release, press, release.
            if (p.went_up) return false;
            p.went_down = p.held = true;
            p.position = e.position;
            p.finger = e.finger;
            p.is_touch = is_touch;
            tracked_finger_ = e.finger;
            return true;
        case Kind::Move:
            if (p.held && e.finger != tracked_finger_) return true;
            if (!p.held && is_touch) return true;  // a finger that is not the tracked one
            if (p.went_up) return false;  // after a release in this frame: next frame's position
            if (p.held && is_touch && !(e.position == p.position)) p.touch_moved = true;
            p.position = e.position;
            return true;
        case Kind::Release:
            if (!p.held || e.finger != tracked_finger_) return true;
            // The release of a quick tap waits a frame, so that readers see the pointer held at
            // least once.
            if (p.went_down) return false;
            p.held = false;
            p.went_up = true;
            p.position = e.position;
            return true;
        case Kind::Cancel:
            if (!p.held) return true;
            if (p.went_down) return false;
            p.held = false;
            // Both flags are raised and the position stays, so a reader of went_up must look at
            // cancelled first, as EventSystem::process() does.
            p.went_up = p.cancelled = true;
            return true;
        case Kind::Wheel:
            // Several wheel events in one frame add up; none has to wait.
            p.wheel += e.wheel;
            return true;
    }
    return true;
}

}  // namespace ougon
