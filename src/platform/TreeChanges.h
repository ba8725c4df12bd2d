#pragma once
// What changed in the node trees since the scene manager last looked.

#include <memory>
#include <utility>
#include <vector>

namespace ougon {

class Node;

// What changed in any node tree since the scene manager last looked (EngineContext.h tells what
// each field lets the walks skip).
struct TreeChanges {
    bool added_or_shown = true;
    // Nodes marked by destroy() since the last frame end, with their tokens (an entry whose node
    // went with an ancestor has expired).
    std::vector<std::pair<Node*, std::weak_ptr<void>>> destroyed;
    // Some node marked since the last frame end carries a controller, animator or sound, itself or
    // below, or had one join it after.
    bool destroyed_walked = false;
    // Bumped by every change of shape where a controller, animator or sound is (itself or below),
    // and by a node given a controller.
    unsigned structure = 0;
    // Bumped whenever a node is shown or hidden where a controller, animator or sound is (itself
    // or below).
    unsigned activity = 0;
};

}  // namespace ougon
