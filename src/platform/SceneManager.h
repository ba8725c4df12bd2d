#pragma once
// The scene manager: the active scene and the engine overlay, and the life cycle of every
// controller in them (created, started, each frame, background, foreground, quit).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ActiveWalk.h"
#include "platform/AnimationClock.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "text/Texts.h"

namespace ougon {

// One per engine context; instance() is the current context's.
class SceneManager {
public:
    static SceneManager& instance();

    // A controller and a token that tells whether its node still exists.
    struct LiveController {
        Controller* controller;
        Node* node;
        std::weak_ptr<void> alive;
        bool usable() const;
    };
    // A node with an animator, and the same token.
    struct LiveAnimated {
        Node* node;
        std::weak_ptr<void> alive;
    };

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
    void updateAll();      // onFrame() of every started controller on an active node (framed by the engine), the animation clock
    void endFrame();       // deletes destroyed nodes, lays out scroll views, switches scene if asked
    const std::string& pendingScene() const { return pending_; }

    void broadcastBackground();
    void broadcastForeground();
    void broadcastQuit();
    // Shows `language` at once: every label that still shows its scene file's words takes them in
    // that language, then every controller's onLanguageChanged() redoes the texts it wrote.
    void changeLanguage(Language language);

    // The time every animator runs on; moved on by updateAll.
    AnimationClock& animationClock() { return animation_clock_; }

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
    // The walks of updateAll(), kept between frames.
    ActiveWalk<LiveController> active_controllers_;
    ActiveWalk<LiveAnimated> active_animators_;
    AnimationClock animation_clock_;
};

}  // namespace ougon
