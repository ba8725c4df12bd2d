#pragma once
// Scenes and templates loaded from JSON (format in docs/scenes.md), the camera, and the scene
// manager that runs the life cycle of every controller.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Math.h"
#include "platform/Node.h"

namespace ougon {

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

// Builds nodes from JSON; creates the named controllers through the registry.
class SceneLoader {
public:
    // Whole scene from "Scenes/<name>"; throws ResourceError with the path and the reason.
    static std::unique_ptr<Scene> load(std::string_view name);
    // A scene from its JSON; `source` names it in errors.
    static std::unique_ptr<Scene> fromJson(std::string name, const nlohmann::ordered_json& desc,
                                           std::string_view source);
    // One node (with children) from a JSON node description. `parent_is_ui`: the node will sit
    // under a UI node (so it is a UI node too).
    static std::unique_ptr<Node> build(const nlohmann::ordered_json& desc, std::string_view source,
                                       bool parent_is_ui = false);
    // A template instance from "Prefabs/...".
    static std::unique_ptr<Node> buildPrefab(std::string_view prefab_path, bool parent_is_ui);
};

class SceneManager {
public:
    static SceneManager& instance();

    Scene* active() const { return active_.get(); }
    const std::string& activeSceneName() const;
    // Replaces the active scene at the end of the frame.
    void loadScene(std::string name);
    // Immediate load (start-up and tests).
    void loadSceneNow(std::string_view name);
    // Makes `scene` the active scene at once (the old one is deleted) and calls onCreated().
    void setActiveScene(std::unique_ptr<Scene> scene);
    // Deletes the active scene and the overlay's contents (tests, shutdown).
    void clear();
    // Creates a node from the template "Prefabs/..." under `parent`. keep_world: keep the
    // template's placement in the world (or on screen) instead of its local layout. The new
    // controllers get onCreated() at once and onStart() before their first onFrame().
    Node* instantiate(std::string_view prefab_path, Node* parent, bool keep_world = false);

    // Frame phases, called by the frame loop in this order.
    void startPending();   // onStart() of controllers on active nodes that have not started
    void updateAll();      // onFrame() of every started controller on an active node, animators
    void endFrame();       // deletes destroyed nodes, lays out scroll views, switches scene if asked
    const std::string& pendingScene() const { return pending_; }

    void broadcastBackground();
    void broadcastForeground();
    void broadcastQuit();

    // Calls a scene-bound handler: the first controller of `controller_class` in the scene.
    bool invoke(std::string_view controller_class, std::string_view method, std::optional<int> arg);

    // Engine-owned overlay drawn over every scene (the rewarded-video stand-in). Its children are
    // canvases; they outlive scene changes.
    Node& overlay();

    // Every root canvas (top-level, or under world nodes), in drawing order: the scene's by sort
    // order (stable, file order among equals), then the overlay's.
    std::vector<Node*> canvasesInDrawOrder();

private:
    void createdRecursive(Node& n);
    std::unique_ptr<Scene> active_;
    std::string pending_;
    std::unique_ptr<Node> overlay_;
};

}  // namespace ougon
