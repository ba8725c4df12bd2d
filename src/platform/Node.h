#pragma once
// The retained node tree: every object of a scene is a named Node with children, an active flag,
// a sibling order, a transform (world nodes) or a rect (UI nodes), and optional components.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Math.h"
#include "platform/AnimPose.h"
#include "platform/Boxed.h"
#include "platform/Sprite.h"
#include "platform/Transform.h"
#include "platform/UiComponents.h"

namespace ougon {

class Node;
class Controller;
class Animator;
class AudioSource;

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
    // Moves this node under another parent. keep_world: keep its on-screen placement. Under
    // itself or a node below it, or for a root, nothing moves and the development log tells.
    void setParent(Node* new_parent, bool keep_world);
    int siblingIndex() const;
    // An index past the end places the node last; negative places it first. A root has no
    // siblings: nothing moves and the development log tells.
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

    // --- components (each optional; the ones most nodes lack are kept apart) ---
    Boxed<Canvas> canvas;
    std::optional<Group> group;
    std::optional<Image> image;
    Boxed<Label> label;
    Boxed<Button> button;
    Boxed<Slider> slider;
    Boxed<ScrollView> scroll;  // give it with setScroll() so that it knows its node
    Boxed<Sprite> sprite;
    std::unique_ptr<Animator> animator;
    std::unique_ptr<AudioSource> audio;
    // The animator's pose on top of the placement above (neutral without an animator).
    const AnimPose& pose() const;
    ScrollView& setScroll(ScrollView s = {});
    // Every node given a scroll view in this engine context, in the order they got it (the frame
    // end lays them out).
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
