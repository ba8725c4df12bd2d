// The node tree: hierarchy, visibility, lifetime, placement (world transforms and UI rects).

#include "platform/Node.h"

#include <algorithm>

#include "base/DevLog.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Controller.h"
#include "platform/EngineContext.h"
#include "platform/Input.h"
#include "platform/TreeChanges.h"

namespace ougon {

// The smaller ratio wins, so the whole reference area fits: a 1500 by 1334 screen with a 750 by
// 1334 reference gives min(2, 1) = 1. A reference without a positive size leaves the scale at 1.
float Canvas::scaleFor(Vec2 screen) const {
    if (reference_size.x <= 0.f || reference_size.y <= 0.f) return 1.f;
    return std::min(screen.x / reference_size.x, screen.y / reference_size.y);
}

// The screen in canvas units, which may exceed the reference along one axis: the 1500 by 1334
// screen above gives a canvas 1500 wide, not 750. The reference size stands in when the scale is
// 0, so nothing is divided by it.
Vec2 Canvas::sizeFor(Vec2 screen) const {
    const float s = scaleFor(screen);
    return s > 0.f ? Vec2{screen.x / s, screen.y / s} : reference_size;
}

Node::Node(std::string n) : name(std::move(n)) {}

namespace {
TreeChanges& changes() { return EngineContext::state().tree_changes; }

// What the scene manager's walks look for: controllers to start and call, animators to advance,
// sounds to start.
bool walked(const Node& n) { return !n.controllers().empty() || n.animator || n.audio; }

// Adding, moving or deleting a subtree with none of them leaves what the walks find as it was, so
// it costs no new walk.
bool walkedBelow(const Node& n) {
    if (walked(n)) return true;
    for (auto& c : n.children())
        if (walkedBelow(*c)) return true;
    return false;
}

// The node's path for a message; a root has none, so its name.
std::string described(const Node& n) { return n.parent() ? "\"" + n.path() + "\"" : "the root \"" + n.name + "\""; }
}  // namespace

// A node that outlives every run (a template kept for copying) has no walk left to tell.
Node::~Node() {
    EngineContext::State* engine = EngineContext::live();
    if (!engine) return;
    // The lists found by the last walk may still point at this node, so they must be built again.
    // Children are destroyed after this body and count themselves.
    if (walked(*this)) ++engine->tree_changes.structure;
    if (scroll) std::erase(engine->scroll_views, this);
}

const std::vector<Node*>& Node::withScrollView() { return EngineContext::state().scroll_views; }

Node* Node::child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// An empty path gives the node itself, and empty steps are skipped, so "a//b" equals "a/b". Each
// step takes the first child of that name without going back: if only the second of two "row"
// children has an "icon", "row/icon" finds nothing.
Node* Node::find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty()) continue;
        const Node* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name == step) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Node*>(cur);
}

// The root's name is left out, so the result can be given to the root's find(); it leads back here
// when no earlier sibling on the way shares a name.
std::string Node::path() const {
    if (!parent_) return {};
    std::string up = parent_->path();
    return up.empty() ? name : up + "/" + name;
}

Node* Node::addChild(std::unique_ptr<Node> c, int index) {
    Node* raw = c.get();
    raw->parent_ = this;
    if (walkedBelow(*raw)) {
        // Hides the parameter `c` inside this block; the insertion below uses the parameter again.
        TreeChanges& c = changes();
        c.added_or_shown = true;
        ++c.structure;
        // The subtree joins one already marked for deletion, so the walks' lists can no longer be
        // used without asking each node.
        if (destroyed()) c.destroyed_walked = true;
    }
    // A negative index, or one at or past the end, appends.
    if (index < 0 || static_cast<size_t>(index) >= children_.size())
        children_.push_back(std::move(c));
    else
        children_.insert(children_.begin() + index, std::move(c));
    return raw;
}

void Node::setParent(Node* new_parent, bool keep_world) {
    if (!new_parent || new_parent == parent_) return;
    // Going under itself or a descendant would close a loop that no upward walk could leave.
    for (const Node* p = new_parent; p; p = p->parent_)
        if (p == this) {
            DevLog::error("setParent: " + described(*this) + " cannot go under " + described(*new_parent) +
                          ", which is itself or below it");
            return;
        }
    if (!parent_) {
        // Its owner (a scene, the overlay, a unique_ptr) holds it, not a parent it could leave.
        DevLog::error("setParent: " + described(*this) + " cannot go under " + described(*new_parent) +
                      ": a root stays with its owner");
        return;
    }
    // Both are taken before the move, while the old parents still define where the node is.
    const Affine before = rootMatrix();
    const Vec3 world = worldPosition();
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == this; });
    // Ownership is held here across the erase; otherwise erasing the entry would delete the node.
    std::unique_ptr<Node> self = std::move(*it);
    sib.erase(it);
    new_parent->addChild(std::move(self));
    if (!keep_world) return;
    if (isUi()) {
        // Keep the pivot where it was on the canvas.
        const Vec2 pivot_now = rootMatrix().apply({0.f, 0.f});
        // Both pivots are taken into the new parent's frame, where anchored_position is measured,
        // and their difference is added to it. Only the place is kept: rotation and scale stay as
        // they were relative to the parent, so they may look different under the new one.
        const Vec2 pivot_before = before.apply({0.f, 0.f});
        const Affine parent_inv = parent_->rootMatrix().inverse();
        const Vec2 d = parent_inv.apply(pivot_before) - parent_inv.apply(pivot_now);
        rect->anchored_position = rect->anchored_position + d;
    } else {
        setWorldPosition(world);
    }
}

int Node::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index counts the siblings without this node: in [A, B, C], moving A to 1 gives [B, A, C].
// Values out of range go to the nearest end.
void Node::setSiblingIndex(int index) {
    if (!parent_) {
        DevLog::error("setSiblingIndex(" + std::to_string(index) + "): " + described(*this) + " has no siblings");
        return;
    }
    auto& sib = parent_->children_;
    const int from = siblingIndex();
    std::unique_ptr<Node> self = std::move(sib[from]);
    sib.erase(sib.begin() + from);
    const int to = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + to, std::move(self));
    if (walkedBelow(*this)) ++changes().structure;
}

// The count still includes this node, so it is one too high after the removal and is clamped to
// the last place.
void Node::setAsLastSibling() { setSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) : 0); }

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

// Changes only the node's own flag; children keep theirs, and activeInHierarchy() combines them.
void Node::setActive(bool a) {
    if (a == active_) return;
    active_ = a;
    // Showing or hiding a subtree with nothing the walks look for (a counter's tick, a row's
    // button) leaves what they find as it was.
    if (!walkedBelow(*this)) return;
    // Fetched only past the checks above, so a subtree without controllers, animators or sounds
    // can be shown or hidden while no engine context lives.
    TreeChanges& c = changes();
    if (a) c.added_or_shown = true;
    ++c.activity;
}

// Marks and lists the node but deletes nothing here, so pointers to it stay usable for the moment.
// Its descendants count as destroyed through their parents, without being marked themselves.
void Node::destroy() {
    destroyed_ = true;
    TreeChanges& c = changes();
    c.destroyed.emplace_back(this, alive_);
    if (walkedBelow(*this)) c.destroyed_walked = true;
}

bool Node::destroyed() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->destroyed_) return true;
    return false;
}

// --- placement ---

Node* Node::canvasNode() const {
    // Climbs through UI nodes only, so a world node gets nullptr.
    for (const Node* n = this; n && n->isUi(); n = n->parent_)
        if (n->isRootCanvas()) return const_cast<Node*>(n);
    return nullptr;
}

Rect Node::localRect() const {
    if (isRootCanvas()) {
        const Vec2 s = canvas->sizeFor(Input::screenSize());
        return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    }
    if (!rect) return {};
    Rect parent_rect;
    if (parent_ && parent_->isUi()) parent_rect = parent_->localRect();
    // The part of the size that follows the parent. Anchors 0 to 1 across a parent 750 wide, with
    // a size_delta of -50, give 700; with a pivot of 0.5 the rect then starts at x = -350. Equal
    // anchors leave size_delta alone.
    const Vec2 span{(rect->anchor_max.x - rect->anchor_min.x) * parent_rect.w,
                    (rect->anchor_max.y - rect->anchor_min.y) * parent_rect.h};
    const Vec2 size = span + rect->size_delta;
    return {-rect->pivot.x * size.x, -rect->pivot.y * size.y, size.x, size.y};
}

const AnimPose& Node::pose() const {
    static const AnimPose neutral;
    return animator ? animator->pose() : neutral;
}

Affine Node::localMatrix() const {
    if (isRootCanvas()) return {};
    const AnimPose& pose = this->pose();
    if (rect) {
        Rect pr;
        if (parent_ && parent_->isUi()) pr = parent_->localRect();
        // The anchors as points in the parent's frame, whose origin is the parent's own pivot;
        // hence the start from pr.x and pr.y.
        const Vec2 amin{pr.x + rect->anchor_min.x * pr.w, pr.y + rect->anchor_min.y * pr.h};
        const Vec2 amax{pr.x + rect->anchor_max.x * pr.w, pr.y + rect->anchor_max.y * pr.h};
        // The point between the anchors that the pivot is placed from. In a canvas of 750 by 1334,
        // both anchors at (1, 1) give (375, 667), and an anchored_position of (-20, -30) puts the
        // pivot at (355, 637).
        const Vec2 ref{amin.x + (amax.x - amin.x) * rect->pivot.x,
                       amin.y + (amax.y - amin.y) * rect->pivot.y};
        const Vec2 pivot_pos = ref + rect->anchored_position + pose.offset;
        // Applied from right to left: scale, then rotation, then the move, so the pivot itself is
        // neither scaled nor turned. The animator's pose is added on top without changing the
        // stored values.
        return Affine::translate(pivot_pos) * Affine::rotate(rect->rotation + pose.rotation) *
               Affine::scale({rect->scale.x * pose.scale.x, rect->scale.y * pose.scale.y});
    }
    const Vec2 pos{transform.position.x + pose.offset.x, transform.position.y + pose.offset.y};
    return Affine::translate(pos) * Affine::rotate(transform.rotation + pose.rotation) *
           Affine::scale({transform.scale.x * pose.scale.x, transform.scale.y * pose.scale.y});
}

Affine Node::rootMatrix() const {
    Affine m = localMatrix();
    for (const Node* n = parent_; n; n = n->parent_) {
        // A UI tree ends at its canvas; a world tree at the scene root.
        if (isUi() && (!n->isUi())) break;
        // Each ancestor goes on the left, since its transform applies after those below it.
        m = n->localMatrix() * m;
        if (n->isRootCanvas()) break;
    }
    return m;
}

Vec3 Node::worldPosition() const {
    Vec2 p{transform.position.x, transform.position.y};
    if (parent_) p = parent_->rootMatrix().apply(p);
    float z = 0.f;
    // Depth is a plain sum up the tree, untouched by rotation or scale.
    for (const Node* n = this; n; n = n->parent_) z += n->transform.position.z;
    return {p.x, p.y, z};
}

// The inverse of worldPosition(): x and y go back through the parent's matrix and the ancestors'
// depth is taken off, so a world z of 5 under a parent at 3 stores 2.
void Node::setWorldPosition(Vec3 p) {
    Vec2 local{p.x, p.y};
    float parent_z = 0.f;
    if (parent_) {
        local = parent_->rootMatrix().inverse().apply(local);
        parent_z = parent_->worldPosition().z;
    }
    transform.position = {local.x, local.y, p.z - parent_z};
}

// Groups multiply: 0.5 inside 0.5 gives 0.25.
float Node::effectiveAlpha() const {
    float a = 1.f;
    for (const Node* n = this; n; n = n->parent_)
        if (n->group) a *= n->group->alpha;
    return a;
}

Controller* Node::addController(std::unique_ptr<Controller> c) {
    c->node_ = this;
    controllers_.push_back(std::move(c));
    TreeChanges& changed = changes();
    changed.added_or_shown = true;
    ++changed.structure;
    // The pointer stays valid as the list grows, because the list holds owners and not the
    // controllers themselves.
    return controllers_.back().get();
}

ScrollView& Node::setScroll(ScrollView s) {
    s.owner = this;
    // Registered only the first time, so replacing the view does not list the node twice; the
    // destructor takes it off.
    if (!scroll) EngineContext::state().scroll_views.push_back(this);
    scroll = std::move(s);
    return *scroll;
}

}  // namespace ougon
