#pragma once
// Pictures: a loaded picture's reference, and the world sprite drawn through the camera.

#include <string>

#include "base/Math.h"

namespace ougon {

// A picture loaded from "Sprites/..." (SVG or PNG). size is its intrinsic size: world units for
// world sprites, canvas units for UI images.
struct SpriteRef {
    std::string path;  // resource path without extension, e.g. "Sprites/Shop/Human/H1"
    Vec2 size;
    bool valid() const { return !path.empty(); }
};

// Picture drawn in the world through the camera, by drawing order (higher on top).
struct Sprite {
    SpriteRef sprite;
    int order = 0;
    bool flip_x = false;
    Color color;
    // Size of the picture in world units (before the node's scale).
    Vec2 bounds() const { return sprite.size; }
};

}  // namespace ougon
