// Scenes: a named node tree with its camera, its walks, and the deletion of the nodes marked
// with destroy().

#include "platform/Scene.h"

#include <algorithm>
#include <utility>

#include "platform/EngineContext.h"
#include "platform/TreeChanges.h"

namespace ougon {

namespace {

// Appends a parent before its children, which gives the depth-first sibling order.
void collect(Node& n, std::vector<Node*>& out) {
    for (auto& c : n.children()) {
        out.push_back(c.get());
        collect(*c, out);
    }
}

void collectActive(Node& n, std::vector<Node*>& out) {
    for (auto& c : n.children()) {
        // Skipping the node skips all below it, so each node reached here has active ancestors up
        // to the starting node. The starting node itself is checked by activeNodesBelow().
        if (!c->activeSelf()) continue;
        out.push_back(c.get());
        collectActive(*c, out);
    }
}

}  // namespace

// The root is named from name_, not from the moved-out parameter; this relies on name_ being
// declared before root_.
Scene::Scene(std::string name) : name_(std::move(name)), root_(std::make_unique<Node>(name_)) {}

Scene::~Scene() = default;

std::vector<Node*> Scene::nodesBelow(Node& root) {
    std::vector<Node*> out;
    collect(root, out);
    return out;
}

std::vector<Node*> Scene::activeNodesBelow(Node& root) {
    std::vector<Node*> out;
    if (root.activeInHierarchy()) collectActive(root, out);
    return out;
}

std::vector<Node*> Scene::allNodes() const { return nodesBelow(*root_); }

Node* Scene::findPath(std::string_view path) const {
    // A path that leads to the root itself counts as not found, as the root is no object of the
    // scene.
    if (Node* n = root_->find(path)) return n == root_.get() ? nullptr : n;
    return nullptr;
}

void Scene::collectDestroyed() { collectDestroyed(*root_); }

void Scene::collectDestroyed(Node& n) {
    auto& kids = n.children_;
    // Marked children go first, each with its whole subtree, so the recursion below only enters
    // nodes that stay.
    std::erase_if(kids, [](const std::unique_ptr<Node>& c) { return c->destroyed_; });
    for (auto& c : kids) collectDestroyed(*c);
}

void Scene::deleteDestroyed() {
    TreeChanges& changes = EngineContext::state().tree_changes;
    // The list is taken out before anything is deleted, so a node marked during these deletions
    // lands in the fresh list and waits for the next call instead of changing the list being
    // walked.
    const auto marked = std::exchange(changes.destroyed, {});
    changes.destroyed_walked = false;
    for (const auto& [node, alive] : marked) {
        // `alive` is asked before `node` is touched: deleting a marked parent also deletes its
        // marked children, whose pointers later in the list then dangle.
        Node* parent = alive.expired() ? nullptr : node->parent_;
        if (!parent) continue;  // deleted already with an ancestor, or a root its owner deletes
        std::erase_if(parent->children_, [target = node](const std::unique_ptr<Node>& c) { return c.get() == target; });
    }
}

}  // namespace ougon
