// The scene manager: the active scene and the overlay, the life cycle of controllers, scene
// changes, template instances.

#include "platform/SceneManager.h"

#include <algorithm>
#include <utility>

#include "base/DevLog.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Controller.h"
#include "platform/EngineContext.h"
#include "platform/EventSystem.h"
#include "platform/FrameTime.h"
#include "platform/Input.h"
#include "platform/NodeHandle.h"
#include "platform/Resources.h"
#include "platform/SceneLoader.h"
#include "platform/TreeChanges.h"
#include "platform/Tween.h"

namespace ougon {

namespace {

using LiveController = SceneManager::LiveController;

std::vector<LiveController> controllersBelow(Node& root, bool active_only) {
    std::vector<LiveController> out;
    for (Node* n : active_only ? Scene::activeNodesBelow(root) : Scene::nodesBelow(root))
        for (auto& c : n->controllers()) out.push_back({c.get(), n, n->aliveToken()});
    return out;
}

TreeChanges& treeChanges() { return EngineContext::state().tree_changes; }

// Nothing the walks found is marked for destruction (a short-lived node going that carries no
// controller, animator or sound is neither walked nor anything's parent that is).
bool nothingWalkedMarked() { return !treeChanges().destroyed_walked; }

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

bool SceneManager::LiveController::usable() const { return !alive.expired() && !node->destroyed(); }


SceneManager& SceneManager::instance() { return EngineContext::state().scenes; }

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
    treeChanges().added_or_shown = true;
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
    TreeChanges& changes = treeChanges();
    if (!changes.added_or_shown) return;
    changes.added_or_shown = false;
    std::vector<LiveController> list;
    std::vector<NodeHandle> sounding;
    for (Node* root : {active_ ? &active_->root() : nullptr, overlay_.get()}) {
        if (!root) continue;
        for (Node* n : Scene::activeNodesBelow(*root)) {
            if (n->audio) sounding.emplace_back(n);
            for (auto& c : n->controllers()) list.push_back({c.get(), n, n->aliveToken()});
        }
    }
    for (auto& lc : list) {
        if (!lc.usable() || lc.controller->started_ || !lc.node->activeInHierarchy()) continue;
        lc.controller->started_ = true;
        lc.controller->onStart();
    }
    // After the controllers' first frame, which set the volumes the sounds start at.
    for (const NodeHandle& h : sounding)
        if (Node* n = h.get(); n && n->activeInHierarchy()) n->audio->startIfPlayOnStart();
}

void SceneManager::updateAll() {
    const Vec2 screen = Input::screenSize();
    if (active_ && screen.y > 0.f) active_->camera.aspect = screen.x / screen.y;
    Node* scene_root = active_ ? &active_->root() : nullptr;
    const TreeChanges& changes = treeChanges();
    // Found again only at the next frame's call, so changes the controllers make to the tree
    // leave the list as it is while it runs (the tokens tell what was deleted). While nothing has
    // changed, each node is known to be shown without looking up its parents.
    const auto findControllers = [](Node& root, std::vector<LiveController>& out) {
        for (const auto& lc : controllersBelow(root, true))
            if (lc.controller->framedByEngine()) out.push_back(lc);
    };
    const std::vector<LiveController>& list = active_controllers_.get(changes, scene_root, overlay_.get(), findControllers);
    for (auto& lc : list) {
        const bool unchanged =
            active_controllers_.current(changes, scene_root, overlay_.get()) && nothingWalkedMarked();
        if (!unchanged && (!lc.usable() || !lc.node->activeInHierarchy())) continue;
        if (lc.controller->started_) lc.controller->onFrame();
    }
    // The animators' time runs while their nodes are shown: found again after a change, those
    // no longer shown stop and those shown again go on (all at the clock's time before this step).
    if (!active_animators_.current(changes, scene_root, overlay_.get())) {
        for (const LiveAnimated& a : active_animators_.last())
            if (!a.alive.expired() && a.node->animator) a.node->animator->pause();
        const auto findAnimated = [](Node& root, std::vector<LiveAnimated>& out) {
            for (Node* n : Scene::activeNodesBelow(root))
                if (n->animator) out.push_back({n, n->aliveToken()});
        };
        for (const LiveAnimated& a : active_animators_.get(changes, scene_root, overlay_.get(), findAnimated))
            a.node->animator->resume();
    }
    // Those going at the end of the frame are not moved on by it.
    if (!nothingWalkedMarked())
        for (const LiveAnimated& a : active_animators_.last())
            if (a.node->destroyed()) a.node->animator->pause();
    animation_clock_.advance(Time::deltaTime());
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

void SceneManager::changeLanguage(Language language) {
    const Language before = Texts::language();
    Texts::setLanguage(language);
    const auto relabel = [before](Node& root) {
        for (Node* n : Scene::nodesBelow(root)) {
            Label* label = n->label ? &*n->label : nullptr;
            if (label && !label->source.empty() && label->text == Texts::ofSource(label->source, before))
                label->text = Texts::ofSource(label->source);
        }
    };
    relabel(overlay());
    if (!active_) return;
    relabel(active_->root());
    // Hidden lists too: they show the new words when they open.
    for (auto& lc : controllersBelow(active_->root(), false))
        if (lc.usable()) lc.controller->onLanguageChanged();
}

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
