// Scenes and the scene manager: the life cycle of controllers, scene changes, template instances.

#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/SceneManager.h"

#include <algorithm>
#include <utility>

#include "base/DevLog.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Controller.h"
#include "platform/EventSystem.h"
#include "platform/FrameTime.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/TreeChanges.h"
#include "platform/Tween.h"

namespace ougon {

namespace {

void collect(Node& n, std::vector<Node*>& out) {
    for (auto& c : n.children()) {
        out.push_back(c.get());
        collect(*c, out);
    }
}

// Every node below `root` (root excluded), depth first.
std::vector<Node*> nodesBelow(Node& root) {
    std::vector<Node*> out;
    collect(root, out);
    return out;
}

void collectActive(Node& n, std::vector<Node*>& out) {
    for (auto& c : n.children()) {
        if (!c->activeSelf()) continue;
        out.push_back(c.get());
        collectActive(*c, out);
    }
}

// The nodes below `root` that are active in the hierarchy, depth first: inactive subtrees (closed
// lists and dialogs, most of a scene) are not entered.
std::vector<Node*> activeNodesBelow(Node& root) {
    std::vector<Node*> out;
    if (root.activeInHierarchy()) collectActive(root, out);
    return out;
}

// A controller and a token that tells whether its node still exists.
struct LiveController {
    Controller* controller;
    Node* node;
    std::weak_ptr<void> alive;
    bool usable() const { return !alive.expired() && !node->destroyed(); }
};

std::vector<LiveController> controllersBelow(Node& root, bool active_only) {
    std::vector<LiveController> out;
    for (Node* n : active_only ? activeNodesBelow(root) : nodesBelow(root))
        for (auto& c : n->controllers()) out.push_back({c.get(), n, n->aliveToken()});
    return out;
}

// What a walk of the active parts of the scene's tree and the overlay found, kept while their
// shape and activity stay as they were. Nothing found can have been deleted then: deleting a node
// changes the shape.
template <class T>
class ActiveWalk {
public:
    // The items, found again by `walk(root, items)` for each root when anything changed.
    template <class Walk>
    const std::vector<T>& get(Node* scene_root, Node* overlay, Walk walk) {
        if (!current(scene_root, overlay)) {
            items_.clear();
            for (Node* root : {scene_root, overlay})
                if (root) walk(*root, items_);
            stamp_ = stampNow(scene_root, overlay);
        }
        return items_;
    }
    // Nothing changed since the items were found: every one of them is still shown.
    bool current(Node* scene_root, Node* overlay) const { return stamp_ && *stamp_ == stampNow(scene_root, overlay); }

private:
    struct Stamp {
        unsigned structure, activity;
        const Node *scene_root, *overlay;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampNow(Node* scene_root, Node* overlay) {
        return {TreeChanges::structure, TreeChanges::activity, scene_root, overlay};
    }
    std::optional<Stamp> stamp_;
    std::vector<T> items_;
};

// Nothing the walks found is marked for destruction (a tap effect going is neither walked nor
// anything's parent that is).
bool nothingWalkedMarked() { return !TreeChanges::destroyed_walked; }

// Every shown scroll view of the active scene and the overlay. A hidden list waits: the end of
// the frame in which it is shown lays it out, before it is drawn or touched.
void layoutScrollViews(const Node* scene_root, const Node* overlay) {
    for (Node* n : Node::withScrollView()) {
        const Node* top = n;
        bool shown = true;
        for (; top->parent(); top = top->parent()) shown = shown && top->activeSelf();
        if (shown && top->activeSelf() && n->scroll && (top == scene_root || top == overlay)) n->scroll->layout();
    }
}

}  // namespace

// --- Scene ---

Scene::Scene(std::string name) : name_(std::move(name)), root_(std::make_unique<Node>(name_)) {}

Scene::~Scene() = default;

std::vector<Node*> Scene::allNodes() const { return nodesBelow(*root_); }

Node* Scene::findPath(std::string_view path) const {
    if (Node* n = root_->find(path)) return n == root_.get() ? nullptr : n;
    return nullptr;
}

void Scene::collectDestroyed() { collectDestroyed(*root_); }

void Scene::collectDestroyed(Node& n) {
    auto& kids = n.children_;
    std::erase_if(kids, [](const std::unique_ptr<Node>& c) { return c->destroyed_; });
    for (auto& c : kids) collectDestroyed(*c);
}

void Scene::deleteDestroyed() {
    const auto marked = std::exchange(TreeChanges::destroyed, {});
    TreeChanges::destroyed_walked = false;
    for (const auto& [node, alive] : marked) {
        Node* parent = alive.expired() ? nullptr : node->parent_;
        if (!parent) continue;  // deleted already with an ancestor, or a root its owner deletes
        std::erase_if(parent->children_, [target = node](const std::unique_ptr<Node>& c) { return c.get() == target; });
    }
}

// --- SceneManager ---

SceneManager& SceneManager::instance() {
    static SceneManager m;
    return m;
}

const std::string& SceneManager::activeSceneName() const {
    static const std::string none;
    return active_ ? active_->name() : none;
}

void SceneManager::loadScene(std::string name) { pending_ = std::move(name); }

void SceneManager::loadSceneNow(std::string_view name) { setActiveScene(SceneLoader::load(name)); }

void SceneManager::setActiveScene(std::unique_ptr<Scene> scene) {
    // The old scene's tweens and presses would reach deleted nodes and controllers.
    TweenManager::instance().killAll();
    EventSystem::reset();
    active_.reset();
    active_ = std::move(scene);
    pending_.clear();
    if (!active_) return;
    const Vec2 screen = Input::screenSize();
    if (screen.y > 0.f) active_->camera.aspect = screen.x / screen.y;
    layoutScrollViews(&active_->root(), overlay_.get());
    TreeChanges::added_or_shown = true;
    createdRecursive(active_->root());
    DevLog::info("scene: " + active_->name());
}

void SceneManager::clear() {
    TweenManager::instance().killAll();
    EventSystem::reset();
    active_.reset();
    pending_.clear();
    overlay_.reset();
}

void SceneManager::createdRecursive(Node& n) {
    std::vector<LiveController> list;
    for (auto& c : n.controllers()) list.push_back({c.get(), &n, n.aliveToken()});
    for (auto& lc : controllersBelow(n, false)) list.push_back(lc);
    for (auto& lc : list)
        if (lc.usable()) lc.controller->onCreated();
}

Node* SceneManager::instantiate(std::string_view prefab_path, Node* parent, bool keep_world) {
    if (!parent) {
        if (!active_) throw ResourceError(std::string(prefab_path) + ": no active scene to instantiate into");
        parent = &active_->root();
    }
    auto built = SceneLoader::buildPrefab(prefab_path, parent->isUi());
    if (keep_world) {
        // The template's own placement is its placement in the root frame (the world, or the
        // canvas): attach it at the top of the tree, then move it under the parent keeping it.
        Node* top = parent->isUi() ? parent->canvasNode() : nullptr;
        if (!top) {
            top = parent;
            while (top->parent()) top = top->parent();
        }
        Node* n = top->addChild(std::move(built));
        n->setParent(parent, true);
        createdRecursive(*n);
        return n;
    }
    Node* n = parent->addChild(std::move(built));
    createdRecursive(*n);
    return n;
}

void SceneManager::startPending() {
    // Only a node added or shown since the last look can hold a controller or sound not started.
    if (!TreeChanges::added_or_shown) return;
    TreeChanges::added_or_shown = false;
    std::vector<LiveController> list;
    std::vector<std::pair<Node*, std::weak_ptr<void>>> sounding;
    for (Node* root : {active_ ? &active_->root() : nullptr, overlay_.get()}) {
        if (!root) continue;
        for (Node* n : activeNodesBelow(*root)) {
            if (n->audio) sounding.push_back({n, n->aliveToken()});
            for (auto& c : n->controllers()) list.push_back({c.get(), n, n->aliveToken()});
        }
    }
    for (auto& lc : list) {
        if (!lc.usable() || lc.controller->started_ || !lc.node->activeInHierarchy()) continue;
        lc.controller->started_ = true;
        lc.controller->onStart();
    }
    // After the controllers' first frame, which set the volumes the sounds start at.
    for (auto& [n, token] : sounding)
        if (!token.expired() && !n->destroyed() && n->activeInHierarchy()) n->audio->startIfPlayOnStart();
}

void SceneManager::updateAll() {
    const Vec2 screen = Input::screenSize();
    if (active_ && screen.y > 0.f) active_->camera.aspect = screen.x / screen.y;
    Node* scene_root = active_ ? &active_->root() : nullptr;
    static ActiveWalk<LiveController> active_controllers;
    // Found again only at the next frame's call, so changes the controllers make to the tree
    // leave the list as it is while it runs (the tokens tell what was deleted). While nothing has
    // changed, each node is known to be shown without looking up its parents.
    const std::vector<LiveController>& list =
        active_controllers.get(scene_root, overlay_.get(), [](Node& root, std::vector<LiveController>& out) {
            const auto found = controllersBelow(root, true);
            out.insert(out.end(), found.begin(), found.end());
        });
    for (auto& lc : list) {
        const bool unchanged = active_controllers.current(scene_root, overlay_.get()) && nothingWalkedMarked();
        if (!unchanged && (!lc.usable() || !lc.node->activeInHierarchy())) continue;
        if (lc.controller->started_) lc.controller->onFrame();
    }
    const float dt = Time::deltaTime();
    static ActiveWalk<Node*> active_animators;
    const auto& animated = active_animators.get(scene_root, overlay_.get(), [](Node& root, std::vector<Node*>& out) {
        for (Node* n : activeNodesBelow(root))
            if (n->animator) out.push_back(n);
    });
    // The list was just found again if anything was shown or hidden: every node in it is shown.
    const bool unchanged = nothingWalkedMarked();
    for (Node* n : animated)
        if (unchanged || !n->destroyed()) n->animator->advance(dt);
}

void SceneManager::endFrame() {
    Scene::deleteDestroyed();
    if (!pending_.empty()) {
        const std::string next = std::move(pending_);
        pending_.clear();
        loadSceneNow(next);
        return;
    }
    layoutScrollViews(active_ ? &active_->root() : nullptr, overlay_.get());
}

namespace {
template <class F>
void broadcast(Scene* scene, F call) {
    if (!scene) return;
    for (auto& lc : controllersBelow(scene->root(), true))
        if (lc.usable()) call(*lc.controller);
}
}  // namespace

void SceneManager::broadcastBackground() { broadcast(active_.get(), [](Controller& c) { c.onBackground(); }); }
void SceneManager::broadcastForeground() { broadcast(active_.get(), [](Controller& c) { c.onForeground(); }); }
void SceneManager::broadcastQuit() { broadcast(active_.get(), [](Controller& c) { c.onQuit(); }); }

bool SceneManager::invoke(std::string_view controller_class, std::string_view method, std::optional<int> arg) {
    if (!active_) return false;
    for (auto& lc : controllersBelow(active_->root(), false))
        if (lc.usable() && lc.controller->className() == controller_class)
            return lc.controller->invoke(method, arg);
    return false;
}

Node& SceneManager::overlay() {
    if (!overlay_) overlay_ = std::make_unique<Node>("Overlay");
    return *overlay_;
}

namespace {
// Root canvases below `n` (inside world nodes too), by sort order, stable.
std::vector<Node*> rootCanvases(Node& top) {
    std::vector<Node*> out;
    const auto walk = [&](auto&& self, Node& n) -> void {
        for (auto& c : n.children()) {
            if (c->canvas) out.push_back(c.get());
            else if (!c->isUi()) self(self, *c);
        }
    };
    walk(walk, top);
    std::stable_sort(out.begin(), out.end(),
                     [](Node* a, Node* b) { return a->canvas->sort_order < b->canvas->sort_order; });
    return out;
}
}  // namespace

std::vector<Node*> SceneManager::canvasesInDrawOrder() {
    std::vector<Node*> out;
    if (active_) out = rootCanvases(active_->root());
    if (overlay_) {
        auto over = rootCanvases(*overlay_);
        out.insert(out.end(), over.begin(), over.end());
    }
    return out;
}

}  // namespace ougon
