// Behaviour of the UI components that hold state: sliders and scroll views.

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Node.h"

namespace ougon {

// --- Slider ---

float Slider::normalized() const { return max > min ? (value - min) / (max - min) : 0.f; }

// Clamps to [min, max], then moves the visuals through their anchors: a value of 5 in a range of 0
// to 20 puts the fill's right edge and the handle at 0.25 of the parent's width. When max is not
// above min, value becomes min and the share 0, which also keeps std::clamp from bounds in the
// wrong order.
void Slider::setValueWithoutNotify(float v) {
    value = max > min ? std::clamp(v, min, max) : min;
    const float t = normalized();
    if (fill && fill->rect) fill->rect->anchor_max.x = t;
    if (handle && handle->rect) handle->rect->anchor_min.x = handle->rect->anchor_max.x = t;
}

void Slider::setValue(float v) {
    const float before = value;
    setValueWithoutNotify(v);
    // Compared after clamping: a slider already at its max of 10 calls no handler for
    // setValue(15).
    if (value == before) return;
    const auto handlers = on_change;  // a handler may change the list
    // The member is read anew for each handler, so when one handler sets the slider, those after
    // it receive the newer value.
    for (auto& h : handlers) h(value);
}

// --- ScrollView ---

std::vector<std::vector<Node*>> ScrollView::rows() const {
    std::vector<std::vector<Node*>> out;
    if (!content) return out;
    const float room = owner ? owner->localRect().w : 0.f;
    float used = 0.f;
    for (auto& c : content->children()) {
        if (!c->activeSelf() || !c->rect) continue;
        const RectTransform& r = *c->rect;
        // A child stretched across takes the whole width.
        const float w = r.anchor_min.x == r.anchor_max.x ? r.size_delta.x : room;
        // With room 300, spacing 10 and children 100 wide, the row grows to 100, then 210; the
        // third would make 320, so it starts a new row. A child wider than the room still gets a
        // row, so no row is empty. Without flow each child has its own.
        if (out.empty() || !flow || used + spacing + w > room) {
            out.push_back({c.get()});
            used = w;
        } else {
            out.back().push_back(c.get());
            used += spacing + w;
        }
    }
    return out;
}

float ScrollView::contentHeight() const {
    float h = padding_top + padding_bottom;
    const auto all = rows();
    for (const auto& row : all) {
        float tallest = 0.f;
        for (const Node* c : row) tallest = std::max(tallest, c->rect->size_delta.y);
        h += tallest;
    }
    // Spacing lies between rows only: rows of 40 and 60 with spacing 10 and paddings of 5 give
    // 120. The test also keeps size() - 1 from wrapping around when there are no rows.
    if (all.size() > 1) h += spacing * static_cast<float>(all.size() - 1);
    return h;
}

float ScrollView::viewportHeight() const { return owner ? owner->localRect().h : 0.f; }

float ScrollView::maxOffset() const { return std::max(0.f, contentHeight() - viewportHeight()); }

float ScrollView::verticalNormalizedPosition() const {
    const float m = maxOffset();
    // 1 is the top and 0 the bottom; content that fits the viewport reports 1 and avoids a
    // division by zero.
    return m > 0.f ? 1.f - std::clamp(scroll_offset / m, 0.f, 1.f) : 1.f;
}

void ScrollView::setVerticalNormalizedPosition(float v) {
    scroll_offset = (1.f - std::clamp(v, 0.f, 1.f)) * maxOffset();
    layout();
}

void ScrollView::scrollBy(float dy) {
    scroll_offset = std::clamp(scroll_offset + dy, 0.f, maxOffset());
    layout();
}

void ScrollView::layout() {
    if (!content) return;
    // The content or viewport may have changed size since the offset was set, so it is brought
    // back into range before it is used.
    scroll_offset = std::clamp(scroll_offset, 0.f, maxOffset());
    if (!content->rect) content->rect.emplace();
    RectTransform& cr = *content->rect;
    cr.anchor_min = {0.f, 1.f};
    cr.anchor_max = {1.f, 1.f};
    cr.pivot = {0.5f, 1.f};
    cr.anchored_position = {0.f, scroll_offset};
    cr.size_delta = {0.f, contentHeight()};
    float cursor = padding_top;  // distance of the next row's top below the content's top
    for (const auto& row : rows()) {
        float tallest = 0.f, across = spacing * static_cast<float>(row.size() - 1);
        for (const Node* c : row) {
            tallest = std::max(tallest, c->rect->size_delta.y);
            across += c->rect->size_delta.x;
        }
        float left = -across * 0.5f;  // from the content's middle
        for (Node* c : row) {
            RectTransform& r = *c->rect;
            const float h = r.size_delta.y;
            r.anchor_min.y = r.anchor_max.y = 1.f;
            // Centres the child in its row and allows for its pivot: cursor 10, tallest 60, height
            // 40 and pivot 0.5 give 10 + 10 + 20, so y is -40.
            r.anchored_position.y = -(cursor + (tallest - h) * 0.5f + (1.f - r.pivot.y) * h);
            if (flow && r.anchor_min.x == r.anchor_max.x) {
                // Both x anchors stay equal, so the next rows() still takes the width from
                // size_delta. Two children 100 wide with spacing 20 span 220: left starts at -110
                // and their centres land at -60 and 60.
                r.anchor_min.x = r.anchor_max.x = 0.5f;
                r.anchored_position.x = left + r.pivot.x * r.size_delta.x;
                left += r.size_delta.x + spacing;
            }
        }
        cursor += tallest + spacing;
    }
}

}  // namespace ougon
