#pragma once
// A scene: a named node tree with its camera, and the deletion of the nodes marked for it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Camera.h"
#include "platform/Node.h"

namespace ougon {

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    const std::string& name() const { return name_; }
    // The scene's root; its children are the scene's top-level objects.
    Node& root() { return *root_; }
    Camera camera;

    // Every node depth-first in sibling order (root excluded).
    std::vector<Node*> allNodes() const;
    // Every node below `root` (root excluded), depth first.
    static std::vector<Node*> nodesBelow(Node& root);
    // The nodes below `root` that are active in the hierarchy, depth first: inactive subtrees
    // (closed lists and dialogs, most of a scene) are not entered.
    static std::vector<Node*> activeNodesBelow(Node& root);
    // The first node whose full path equals `path`, or nullptr.
    Node* findPath(std::string_view path) const;
    // Deletes the nodes marked with destroy(); called by the frame loop at frame end.
    void collectDestroyed();
    // Deletes the marked nodes below `n`.
    static void collectDestroyed(Node& n);
    // Deletes every node marked since the last call, wherever it hangs (the frame loop's end).
    static void deleteDestroyed();

private:
    std::string name_;
    std::unique_ptr<Node> root_;
};

}  // namespace ougon
