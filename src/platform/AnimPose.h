#pragma once
// The offsets an animator lays over a node's placement while a state plays.

#include <string>

#include "base/Math.h"

namespace ougon {

// Offsets an Animator applies on top of the node's own transform or rect while a state plays.
struct AnimPose {
    Vec2 offset;
    Vec2 scale{1.f, 1.f};
    float rotation = 0.f;
    std::string frame;  // sprite path override; empty: the sprite's own
};

}  // namespace ougon
