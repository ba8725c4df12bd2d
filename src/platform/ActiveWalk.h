#pragma once
// A walk of the shown parts of the active scene and the overlay, kept while the trees' shape and
// activity stay as they were (EngineContext.h tells the rules).

#include <optional>
#include <vector>

#include "platform/TreeChanges.h"

namespace ougon {

class Node;

// What a walk of the active parts of the scene's tree and the overlay found, kept while their
// shape and activity stay as they were. Nothing found can have been deleted then: deleting a node
// changes the shape.
template <class T>
class ActiveWalk {
public:
    // The items, found again by `walk(root, items)` for each root when anything changed.
    template <class Walk>
    const std::vector<T>& get(const TreeChanges& changes, Node* scene_root, Node* overlay, Walk walk) {
        if (!current(changes, scene_root, overlay)) {
            items_.clear();
            for (Node* root : {scene_root, overlay})
                if (root) walk(*root, items_);
            stamp_ = stampNow(changes, scene_root, overlay);
        }
        return items_;
    }
    // What the last walk found; an item deleted since may be among them.
    const std::vector<T>& last() const { return items_; }
    // Nothing changed since the items were found: every one of them is still shown.
    bool current(const TreeChanges& changes, Node* scene_root, Node* overlay) const {
        return stamp_ && *stamp_ == stampNow(changes, scene_root, overlay);
    }

private:
    struct Stamp {
        unsigned structure, activity;
        const Node *scene_root, *overlay;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampNow(const TreeChanges& changes, Node* scene_root, Node* overlay) {
        return {changes.structure, changes.activity, scene_root, overlay};
    }
    std::optional<Stamp> stamp_;
    std::vector<T> items_;
};

}  // namespace ougon
