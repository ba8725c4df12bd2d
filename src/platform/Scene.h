#pragma once
// Scenes and templates loaded from JSON (format in docs/scenes.md), the camera, and the scene
// manager that runs the life cycle of every controller.

#include <memory>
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
    // Screen pixels are y down, origin at the top left of the game viewport.
    Vec2 worldToScreen(Vec2 world, Vec2 screen_size) const;
    Vec2 screenToWorld(Vec2 screen, Vec2 screen_size) const;
};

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

private:
    std::string name_;
    std::unique_ptr<Node> root_;
};

// Builds nodes from JSON; creates the named controllers through the registry.
class SceneLoader {
public:
    // Whole scene from "Scenes/<name>"; throws ResourceError with the path and the reason.
    static std::unique_ptr<Scene> load(std::string_view name);
    // One node (with children) from a JSON node description.
    static std::unique_ptr<Node> build(const nlohmann::ordered_json& desc, std::string_view source);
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
    // Creates a node from the template "Prefabs/..." under `parent`. keep_world: keep the
    // template's placement in the world (or on screen) instead of its local layout. The new
    // controllers get onCreated() at once and onStart() before their first onFrame().
    Node* instantiate(std::string_view prefab_path, Node* parent, bool keep_world = false);

    // Frame phases, called by the frame loop in this order.
    void startPending();   // onStart() of controllers on active nodes that have not started
    void updateAll();      // onFrame() of every started controller on an active node, animators
    void endFrame();       // deletes destroyed nodes, switches scene if asked

    void broadcastBackground();
    void broadcastForeground();
    void broadcastQuit();

    // Calls a scene-bound handler: the first controller of `controller_class` in the scene.
    bool invoke(std::string_view controller_class, std::string_view method, std::optional<int> arg);

    // Engine-owned overlay drawn over every scene (the rewarded-video stand-in).
    Node& overlay();

private:
    std::unique_ptr<Scene> active_;
    std::string pending_;
    std::unique_ptr<Node> overlay_;
};

}  // namespace ougon
