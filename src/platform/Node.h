#pragma once
// The retained node tree: every object of a scene is a named Node with children, an active flag,
// a sibling order, a transform (world nodes) or a rect (UI nodes), and optional components.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace ougon {

class Node;
class Controller;
class Animator;
class AudioSource;

// A picture loaded from "Sprites/..." (SVG or PNG). size is its intrinsic size: world units for
// world sprites, canvas units for UI images.
struct SpriteRef {
    std::string path;  // resource path without extension, e.g. "Sprites/Shop/Human/H1"
    Vec2 size;
    bool valid() const { return !path.empty(); }
};

// Rectangle of a UI node inside its parent's rectangle (y up, canvas units).
struct RectTransform {
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchored_position;  // pivot relative to the anchors' reference point
    Vec2 size_delta{100.f, 100.f};  // size minus the anchors' span
    Vec2 scale{1.f, 1.f};
    float rotation = 0.f;  // degrees about the pivot, counter-clockwise
};

// World transform of a world node, relative to its parent.
struct Transform {
    Vec3 position;
    float rotation = 0.f;  // degrees, counter-clockwise
    Vec2 scale{1.f, 1.f};
};

// Marks the root of a UI tree. Canvases draw after the world, lower sort_order first. A canvas
// covers the whole game viewport: its scale makes the reference size fit, and its own rectangle is
// the viewport in canvas units, centred on the canvas origin.
struct Canvas {
    Vec2 reference_size{750.f, 1334.f};
    int sort_order = 0;
    // Screen pixels per canvas unit for a viewport of `screen` pixels.
    float scaleFor(Vec2 screen) const;
    // The canvas's size in canvas units for that viewport.
    Vec2 sizeFor(Vec2 screen) const;
};

// Opacity that multiplies into the node and all its children.
struct Group {
    float alpha = 1.f;
    bool blocks_raycasts = true;  // false: nothing below takes part in the UI hit test
};

struct Image {
    SpriteRef sprite;  // none: a flat rectangle of `color`
    Color color;
    bool raycast_target = true;
    bool enabled = true;  // disabled: not drawn, not hit
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Rich text: "<color=#rrggbb>…</color>" spans and "\n" line breaks.
struct Label {
    std::string text;
    float font_size = 32.f;  // canvas units
    Color color;
    HAlign align = HAlign::Center;
    VAlign valign = VAlign::Middle;
    bool wrap = true;
    float line_spacing = 1.15f;
    std::optional<Color> outline;  // soft outline for text over pictures
    bool raycast_target = false;
};

struct Button {
    bool interactable = true;
    bool pressed = false;  // held down by the pointer right now (drawn darker)
    std::vector<std::function<void()>> on_click;
    void addListener(std::function<void()> f) { on_click.push_back(std::move(f)); }
    void removeAllListeners() { on_click.clear(); }
};

// Horizontal slider: the node's rectangle is the track. `fill` (its right anchor) and `handle` (its
// anchors) follow the value when set.
struct Slider {
    float value = 1.f, min = 0.f, max = 1.f;
    bool interactable = true;
    Node* fill = nullptr;
    Node* handle = nullptr;
    std::vector<std::function<void(float)>> on_change;
    // Sets the value (clamped) and calls the change handlers when it changed.
    void setValue(float v);
    // Sets the value without calling the handlers.
    void setValueWithoutNotify(float v);
    // 0 at min, 1 at max.
    float normalized() const;
};

// Vertical scroll view: `content` lays out its active children top to bottom in sibling order
// inside the node's rectangle (the viewport), which clips what it shows. The scroll view manages the
// content's rect and its children's vertical placement; layout() runs at every frame end.
struct ScrollView {
    Node* owner = nullptr;  // the node carrying this scroll view (set by Node::setScroll)
    Node* content = nullptr;
    float spacing = 0.f;
    float padding_top = 0.f, padding_bottom = 0.f;
    float scroll_offset = 0.f;  // canvas units scrolled down from the top, 0..max
    // 1 = top, 0 = bottom.
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v);
    // Height of the active children with spacing and paddings.
    float contentHeight() const;
    float viewportHeight() const;
    float maxOffset() const;
    // Scrolls by `dy` canvas units (positive: further down the list), clamped.
    void scrollBy(float dy);
    // Places the content and its active children for the current offset.
    void layout();
};

// Picture drawn in the world through the camera, by drawing order (higher on top).
struct Sprite {
    SpriteRef sprite;
    int order = 0;
    bool flip_x = false;
    Color color;
    // Size of the picture in world units (before the node's scale).
    Vec2 bounds() const { return sprite.size; }
};

// Offsets an Animator applies on top of the node's own transform or rect while a state plays.
struct AnimPose {
    Vec2 offset;
    Vec2 scale{1.f, 1.f};
    float rotation = 0.f;
    std::string frame;  // sprite path override; empty: the sprite's own
};

// What changed in any node tree since the scene manager last looked, so that its walks of the
// tree are made only when their result can differ from the last one.
struct TreeChanges {
    static inline bool added_or_shown = true;  // controllers may wait to start, sounds to play
    // Nodes marked by destroy() since the last frame end, with their tokens (an entry whose node
    // went with an ancestor has expired).
    static inline std::vector<std::pair<Node*, std::weak_ptr<void>>> destroyed;
    // Some node marked since the last frame end carries a controller, animator or sound, itself or
    // below, or had one join it after. While it is false, nothing the walks found is marked (a
    // controller given to a marked node is not started before the node goes).
    static inline bool destroyed_walked = false;
    // Bumped by every change of shape that the walks can see: a node added, moved, reordered or
    // deleted where it carries a controller, animator or sound (itself or below), or a node given
    // a controller. (Animators and sounds are given to a node before it joins a tree.)
    static inline unsigned structure = 0;
    // Bumped whenever a node is shown or hidden.
    static inline unsigned activity = 0;
};

class Node {
public:
    explicit Node(std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;

    // --- tree ---
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Node* child(size_t index) const;
    // Child path "A/B/C" below this node; nullptr when any step is missing.
    Node* find(std::string_view path) const;
    // Full path from the scene root, e.g. "Canvas/SafeArea/MenuPanel".
    std::string path() const;
    // Appends (index < 0 or past the end) or inserts a child; returns it.
    Node* addChild(std::unique_ptr<Node> child, int index = -1);
    // Moves this node under another parent. keep_world: keep its on-screen placement.
    void setParent(Node* new_parent, bool keep_world);
    int siblingIndex() const;
    // An index past the end places the node last; negative places it first.
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();

    // --- visibility ---
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // --- lifetime ---
    // Marks the node (and so its children) for destruction at the end of the frame.
    void destroy();
    // Marked for destruction, itself or through an ancestor.
    bool destroyed() const;
    // A token that expires when the node is deleted; tweens and callbacks hold it.
    std::weak_ptr<void> aliveToken() const { return alive_; }

    // --- placement ---
    Transform transform;               // world nodes
    std::optional<RectTransform> rect;  // UI nodes
    bool isUi() const { return rect.has_value() || canvas.has_value(); }
    // Local map of this node into its parent's frame (rect: the parent's local rect frame).
    Affine localMatrix() const;
    // Map from this node's local frame to its root frame (world units or canvas units).
    Affine rootMatrix() const;
    // UI nodes: this node's rectangle in its own local frame (origin at the pivot). A canvas's
    // rectangle is the viewport of Input::screenSize() in canvas units.
    Rect localRect() const;
    // The root canvas of this node's UI tree; nullptr for world nodes. A canvas inside a UI tree
    // is laid out as an ordinary rect of that tree.
    Node* canvasNode() const;
    // Carries a canvas and does not sit inside another UI tree.
    bool isRootCanvas() const { return canvas.has_value() && !(parent_ && parent_->isUi()); }
    // World nodes: position in world units (parents included, the node's own pose not).
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);

    // --- components (each optional) ---
    std::optional<Canvas> canvas;
    std::optional<Group> group;
    std::optional<Image> image;
    std::optional<Label> label;
    std::optional<Button> button;
    std::optional<Slider> slider;
    std::optional<ScrollView> scroll;  // give it with setScroll() so that it knows its node
    std::optional<Sprite> sprite;
    std::unique_ptr<Animator> animator;
    std::unique_ptr<AudioSource> audio;
    // The animator's pose on top of the placement above (neutral without an animator).
    const AnimPose& pose() const;
    ScrollView& setScroll(ScrollView s = {});
    // Every node given a scroll view, in the order they got it (the frame end lays them out).
    static const std::vector<Node*>& withScrollView();

    // Controllers attached to this node, in attach order.
    const std::vector<std::unique_ptr<Controller>>& controllers() const { return controllers_; }
    Controller* addController(std::unique_ptr<Controller> c);
    template <class T>
    T* controller() const {
        for (auto& c : controllers_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    // Effective opacity: product of the groups of this node and its ancestors.
    float effectiveAlpha() const;

private:
    friend class Scene;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Controller>> controllers_;
    bool active_ = true;
    bool destroyed_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace ougon
