#pragma once
// What changed in the node trees since the scene manager last looked.

#include <memory>
#include <utility>
#include <vector>

namespace ougon {

class Node;

// What changed in any node tree since the scene manager last looked, so that its walks of the
// tree are made only when their result can differ from the last one.
struct TreeChanges {
    static inline bool added_or_shown = true;  // controllers may wait to start, sounds to play
    // Nodes marked by destroy() since the last frame end, with their tokens (an entry whose node
    // went with an ancestor has expired).
    static inline std::vector<std::pair<Node*, std::weak_ptr<void>>> destroyed;
    // Some node marked since the last frame end carries a controller, animator or sound, itself or
    // below, or had one join it after. While it is false, nothing the walks found is marked (a
    // controller given to a marked node is not started before the node goes).
    static inline bool destroyed_walked = false;
    // Bumped by every change of shape that the walks can see: a node added, moved, reordered or
    // deleted where it carries a controller, animator or sound (itself or below), or a node given
    // a controller. (Animators and sounds are given to a node before it joins a tree.)
    static inline unsigned structure = 0;
    // Bumped whenever a node is shown or hidden.
    static inline unsigned activity = 0;
};

}  // namespace ougon
