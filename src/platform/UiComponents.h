#pragma once
// The components of UI nodes: canvas, group, image, label, button, slider and scroll view.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Math.h"
#include "platform/Sprite.h"

namespace ougon {

class Node;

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
    // The text the scene file gave: the catalogue's key to the label's words in each language.
    std::string source;
    float font_size = 32.f;  // canvas units
    Color color;
    HAlign align = HAlign::Center;
    VAlign valign = VAlign::Middle;
    bool wrap = true;
    float line_spacing = 1.15f;
    std::optional<Color> outline;  // soft outline for text over pictures
    bool outline_spans_only = false;  // the outline only around the <color> spans (gold on a light panel)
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
// content's rect and its children's vertical placement; layout() runs at every frame end. With
// `flow`, children that fit side by side share a row (centred, `spacing` apart, each centred in
// the row's height), and the scroll view places them across as well.
struct ScrollView {
    Node* owner = nullptr;  // the node carrying this scroll view (set by Node::setScroll)
    Node* content = nullptr;
    float spacing = 0.f;
    bool flow = false;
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

private:
    // The active children in rows: one each, or with `flow` as many as fit the viewport's width.
    std::vector<std::vector<Node*>> rows() const;
};

}  // namespace ougon
