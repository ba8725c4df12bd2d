#pragma once
// One view per frame of the first touch or the mouse's primary button, filled by the platform
// backend (or the headless runner), and the UI hit test over raycast targets.

#include "platform/Math.h"

namespace ougon {

class Node;

struct PointerState {
    bool went_down = false;  // pressed in this frame
    bool held = false;       // down in this frame (including the press frame)
    bool went_up = false;    // released in this frame
    Vec2 position;           // game-viewport pixels, y down
    Vec2 delta;              // movement since the previous frame, pixels
    long finger = -1;        // touch finger id; -1 for the mouse
    bool is_touch = false;
    bool touch_moved = false;  // touch phase: moved (else stationary) while held
    bool cancelled = false;
    float wheel = 0.f;  // scroll wheel this frame, positive up
};

class Input {
public:
    static const PointerState& pointer() { return state_; }
    static PointerState& mutablePointer() { return state_; }
    // Clears the per-frame edges (went_down, went_up, delta, wheel) before new events.
    static void beginFrame();
    // Screen size of the game viewport in pixels.
    static Vec2 screenSize() { return screen_; }
    static void setScreenSize(Vec2 s) { screen_ = s; }

private:
    static inline PointerState state_;
    static inline Vec2 screen_{750.f, 1334.f};
};

// The UI event system: hit test, clicks, slider drags and scroll views.
class EventSystem {
public:
    // Whether `screen_point` lies on an active raycast target of any canvas of the active scene
    // or of the overlay, or on a world sprite that has a button.
    static bool isPointerOverUi(Vec2 screen_point);
    // The topmost raycast-target node under the point, or nullptr. UI first; where no UI target
    // is hit, the world sprite with a button under the point with the highest drawing order.
    static Node* hit(Vec2 screen_point);
    // Processes this frame's pointer: button clicks (press and release on the same button),
    // slider drags, scroll drags and wheel. Called by the frame loop before the controllers.
    static void process();
    // Converts a screen point into the local frame of a UI node's rect (canvas units, origin at
    // the node's pivot).
    static Vec2 screenToRectLocal(const Node& rect_node, Vec2 screen_point);
    // Screen rectangle of a UI node or world sprite (pixels, y down; x, y is the top-left corner)
    // for dumps and clicks: the bounding box of its rectangle or picture.
    static Rect screenRect(const Node& n);
    // Forgets any press or drag in progress (scene changes, tests).
    static void reset();
    // A drag longer than this (pixels) inside a scroll view scrolls it instead of clicking.
    static constexpr float kDragThreshold = 10.f;
    // Canvas units scrolled per wheel step.
    static constexpr float kWheelStep = 60.f;
};

}  // namespace ougon
