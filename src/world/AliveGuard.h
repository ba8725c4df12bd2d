#pragma once
// Completion steps of tweens and delayed calls that touch a node run only while the node exists:
// a scene change may delete it before the step comes due.

#include <functional>
#include <memory>
#include <utility>

#include "platform/Node.h"

namespace ougon {

inline std::function<void()> whileAlive(const Node& n, std::function<void()> step) {
    return [alive = n.aliveToken(), step = std::move(step)] {
        if (!alive.expired()) step();
    };
}

}  // namespace ougon
