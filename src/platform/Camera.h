#pragma once
// The world camera, and the map from a node to the screen that drawing and hit tests share.

#include "base/Math.h"

namespace ougon {

class Node;

// Orthographic world camera; only x moves in the game.
struct Camera {
    Vec3 position;
    float half_height = 333.5f;  // world units
    float aspect = 750.f / 1334.f;  // viewport width / height
    Color background{0.53f, 0.81f, 0.92f, 1.f};

    float halfWidth() const { return half_height * aspect; }
    // Screen pixels are y down, origin at the top left of the game viewport; pixels are square
    // and the viewport's height shows 2 x half_height world units.
    Vec2 worldToScreen(Vec2 world, Vec2 screen_size) const;
    Vec2 screenToWorld(Vec2 screen, Vec2 screen_size) const;
    // World units to screen pixels.
    Affine worldToScreenMatrix(Vec2 screen_size) const;
};

// Map from a node's local frame to screen pixels (y down): through its canvas for UI nodes, through
// the camera for world nodes. The renderer, the hit test and the dumps share it.
Affine nodeToScreen(const Node& n, const Camera& camera, Vec2 screen_size);

}  // namespace ougon
