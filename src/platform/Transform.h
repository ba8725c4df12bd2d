#pragma once
// Where a node sits: the rectangle of a UI node inside its parent, or the transform of a world node.

#include "base/Math.h"

namespace ougon {

// Rectangle of a UI node inside its parent's rectangle (y up, canvas units).
struct RectTransform {
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchored_position;  // pivot relative to the anchors' reference point
    Vec2 size_delta{100.f, 100.f};  // size minus the anchors' span
    Vec2 scale{1.f, 1.f};
    float rotation = 0.f;  // degrees about the pivot, counter-clockwise
};

// World transform of a world node, relative to its parent.
struct Transform {
    Vec3 position;
    float rotation = 0.f;  // degrees, counter-clockwise
    Vec2 scale{1.f, 1.f};
};

}  // namespace ougon
