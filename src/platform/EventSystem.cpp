// The UI event system: hit test over raycast targets, button clicks, slider drags, scroll views.

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/EngineContext.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"

namespace ougon {

namespace {

const Camera& activeCamera() {
    static const Camera fallback;
    Scene* s = SceneManager::instance().active();
    return s ? s->camera : fallback;
}

bool containsLocal(const Node& n, Vec2 screen_point) {
    const Vec2 local = EventSystem::screenToRectLocal(n, screen_point);
    return n.localRect().contains(local);
}

bool isRaycastTarget(const Node& n) {
    return (n.image && n.image->enabled && n.image->raycast_target) || (n.label && n.label->raycast_target);
}

// Walks a canvas in drawing order; the last target that contains the point is the topmost.
void hitWalk(Node& n, Vec2 p, Node*& best) {
    if (!n.activeSelf() || n.destroyed()) return;
    // Ends the walk for the whole subtree, so a group further down cannot turn raycasts on again.
    if (n.group && !n.group->blocks_raycasts) return;
    // No return here: the children are drawn over this node, so one of them may still replace it.
    if (isRaycastTarget(n) && containsLocal(n, p)) best = &n;
    // A scroll view shows (and so offers) its content only inside its viewport.
    if (n.scroll && !containsLocal(n, p)) {
        // Outside the viewport only the content is cut off; the view's other children can still be
        // hit.
        for (auto& c : n.children())
            if (c.get() != n.scroll->content) hitWalk(*c, p, best);
        return;
    }
    for (auto& c : n.children()) hitWalk(*c, p, best);
}

// World sprites with a button catch taps where no UI does; the highest drawing
// order wins, later in the tree among equals.
void worldHitWalk(Node& n, Vec2 p, Node*& best) {
    if (!n.activeSelf() || n.destroyed() || n.isUi()) return;
    if (n.group && !n.group->blocks_raycasts) return;
    // `best` starts out null in this walk and is set only to nodes with a sprite, so reading its
    // order is valid. The >= lets the later of two equal orders win.
    if (n.button && n.sprite && (!best || n.sprite->order >= best->sprite->order)) {
        const Vec2 b = n.sprite->bounds();
        if (Rect{-b.x * 0.5f, -b.y * 0.5f, b.x, b.y}.contains(EventSystem::screenToRectLocal(n, p))) best = &n;
    }
    for (auto& c : n.children()) worldHitWalk(*c, p, best);
}

template <class Pred>
Node* upTo(Node* n, Pred pred) {
    for (; n; n = n->parent())
        if (pred(*n)) return n;
    return nullptr;
}

PointerPress& pressState() { return EngineContext::state().press; }

float canvasScaleOf(const Node& n) {
    const Node* c = n.canvasNode();
    return c ? c->canvas->scaleFor(Input::screenSize()) : 1.f;
}

// The pointer's place across the rect picks the value: with x = -100, w = 200 and local x = 50, t
// is 0.75, so a range of 0 to 10 gives 7.5. Beyond either end it stays at that end; a rect without
// width gives the minimum.
void dragSlider(Node& n, Vec2 p) {
    const Vec2 local = EventSystem::screenToRectLocal(n, p);
    const Rect r = n.localRect();
    const float t = r.w > 0.f ? std::clamp((local.x - r.x) / r.w, 0.f, 1.f) : 0.f;
    n.slider->setValue(n.slider->min + t * (n.slider->max - n.slider->min));
}

void releaseButton() {
    PointerPress& press = pressState();
    if (Node* b = press.button.get()) b->button->pressed = false;
    press.button = {};
}

void onDown(Vec2 p) {
    // Drops a press whose release never came, so its button does not stay pressed.
    EventSystem::reset();
    PointerPress& press = pressState();
    press.press_pos = p;
    Node* hit = EventSystem::hit(p);
    if (!hit) return;
    // The nearest control decides even when it is not interactable: a disabled button does not
    // pass the press on to one above it.
    Node* control = upTo(hit, [](const Node& n) { return n.button || n.slider; });
    if (control && control->slider) {
        if (control->slider->interactable) {
            press.slider = NodeHandle(control);
            dragSlider(*control, p);
        }
    } else if (control && control->button->interactable) {
        press.button = NodeHandle(control);
        control->button->pressed = true;
    }
    // Kept beside the button, since a press that begins on a button may still turn into a scroll.
    press.scroll = NodeHandle(upTo(hit, [](const Node& n) { return n.scroll.has_value(); }));
}

void onHeld(const PointerState& ps) {
    PointerPress& press = pressState();
    // A slider drag takes the whole gesture; the scroll view around it stays still.
    if (Node* s = press.slider.get()) {
        dragSlider(*s, ps.position);
        return;
    }
    Node* sv = press.scroll.get();
    if (!sv) return;
    if (!press.scrolling) {
        const Vec2 d = ps.position - press.press_pos;
        // A drag of (6, 8) is exactly 10 pixels long and still counts as a click.
        if (std::hypot(d.x, d.y) <= EventSystem::kDragThreshold) return;
        press.scrolling = true;
        // Emptying the button handle here is what keeps the release from clicking it.
        releaseButton();
        // Catch up with the distance already dragged.
        sv->scroll->scrollBy(-d.y / canvasScaleOf(*sv));
        return;
    }
    sv->scroll->scrollBy(-ps.delta.y / canvasScaleOf(*sv));
}

void onUp(Vec2 p) {
    PointerPress& press = pressState();
    // Fetched first, because releaseButton() empties the handle.
    Node* b = press.button.get();
    releaseButton();
    if (b && !press.scrolling && b->activeInHierarchy() && b->button->interactable) {
        Node* hit = EventSystem::hit(p);
        // A release on a child, such as the button's label, counts as one on the button.
        if (hit && upTo(hit, [b](const Node& n) { return &n == b; })) {
            const auto handlers = b->button->on_click;  // a handler may rebind the button
            for (auto& h : handlers) h();
        }
    }
    press = PointerPress{};
}

void onWheel(Vec2 p, float wheel) {
    Node* hit = EventSystem::hit(p);
    Node* sv = upTo(hit, [](const Node& n) { return n.scroll.has_value(); });
    // One step of wheel up scrolls by -60 canvas units.
    if (sv) sv->scroll->scrollBy(-wheel * EventSystem::kWheelStep);
}

}  // namespace

Node* EventSystem::hit(Vec2 p) {
    Node* best = nullptr;
    // All canvases share `best`, so a hit on a later one replaces a hit on an earlier one.
    for (Node* canvas : SceneManager::instance().canvasesInDrawOrder())
        if (canvas->activeInHierarchy()) hitWalk(*canvas, p, best);
    if (!best)
        if (Scene* s = SceneManager::instance().active())
            for (auto& c : s->root().children()) worldHitWalk(*c, p, best);
    return best;
}

bool EventSystem::isPointerOverUi(Vec2 p) { return hit(p) != nullptr; }

void EventSystem::process() {
    const PointerState& ps = Input::pointer();
    // A cancelled pointer ends the press without a click, whatever other edges the frame carries.
    if (ps.cancelled) {
        reset();
        return;
    }
    if (ps.went_down) onDown(ps.position);
    // The press frame is left out: onDown() has already placed the slider, and that frame's delta
    // is movement from before the press. A press and release within one frame still runs onDown()
    // and then onUp(), so a quick tap clicks.
    if (ps.held && !ps.went_down) onHeld(ps);
    if (ps.went_up) onUp(ps.position);
    if (ps.wheel != 0.f) onWheel(ps.position, ps.wheel);
}

void EventSystem::reset() {
    // Must come before the overwrite, which would lose the handle needed to clear the button's
    // pressed flag.
    releaseButton();
    pressState() = PointerPress{};
}

Vec2 EventSystem::screenToRectLocal(const Node& n, Vec2 p) { return screenToRectMatrix(n).apply(p); }

Affine EventSystem::screenToRectMatrix(const Node& n) {
    return nodeToScreen(n, activeCamera(), Input::screenSize()).inverse();
}

Rect EventSystem::screenRect(const Node& n) {
    const Affine m = nodeToScreen(n, activeCamera(), Input::screenSize());
    // Stays empty for a node with neither a rect nor a sprite, which then gives a rectangle of no
    // size at its origin.
    Rect local;
    if (n.isUi()) {
        local = n.localRect();
    } else if (n.sprite) {
        const Vec2 b = n.sprite->bounds();
        local = {-b.x * 0.5f, -b.y * 0.5f, b.x, b.y};
    }
    const Vec2 corners[4] = {m.apply({local.x, local.y}), m.apply({local.x + local.w, local.y}),
                             m.apply({local.x, local.y + local.h}), m.apply({local.x + local.w, local.y + local.h})};
    // All four corners are needed because the node may be rotated: a 100 by 100 square turned by
    // 45 degrees gives a box about 141 wide.
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace ougon
