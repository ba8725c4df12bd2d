#pragma once
// The UI event system: hit test, clicks, slider drags and scroll views.

#include "base/Math.h"
#include "platform/NodeHandle.h"

namespace ougon {

class Node;

// A press or drag in progress, one per engine context: the controls it began on, each held with
// its token since it can go away between frames.
struct PointerPress {
    NodeHandle button, slider, scroll;
    Vec2 press_pos;
    bool scrolling = false;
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
    // The same conversion as a matrix, for many points.
    static Affine screenToRectMatrix(const Node& rect_node);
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
