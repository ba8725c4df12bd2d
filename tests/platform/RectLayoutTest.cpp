// Rect layout (anchors, pivot, anchored position, size), canvas scaling and screen conversions.

#include "EngineFixture.h"

namespace ougon::test {
namespace {

class RectLayout : public EngineTest {};

// A 400 x 200 parent centred on the canvas; the child's rect in the parent's frame.
TEST_F(RectLayout, AnchorsPivotAndSizeDeltaPlaceTheRect) {
    struct Case {
        const char* name;
        RectTransform rt;
        Rect expect;  // child rect in the parent's local frame (origin at the parent's centre)
    };
    auto rt = [](Vec2 amin, Vec2 amax, Vec2 pivot, Vec2 pos, Vec2 size) {
        RectTransform r;
        r.anchor_min = amin;
        r.anchor_max = amax;
        r.pivot = pivot;
        r.anchored_position = pos;
        r.size_delta = size;
        return r;
    };
    const Case cases[] = {
        {"centred", rt({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}), {-50, -25, 100, 50}},
        {"offset", rt({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {30, -10}, {100, 50}), {-20, -35, 100, 50}},
        {"bottom-left corner, pivot there",
         rt({0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 50}), {-190, -90, 100, 50}},
        {"stretched with margins", rt({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}), {-190, -80, 380, 160}},
        {"bottom bar", rt({0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {0, 60}), {-200, -100, 400, 60}},
        {"top edge, pivot top", rt({0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {-100, 50}), {-150, 40, 300, 50}},
    };
    for (const Case& c : cases) {
        Node canvas("Canvas");
        canvas.canvas.emplace();
        canvas.rect.emplace();
        Node* parent = canvas.addChild(std::make_unique<Node>("Parent"));
        parent->rect.emplace();
        parent->rect->size_delta = {400, 200};
        Node* child = parent->addChild(std::make_unique<Node>("Child"));
        child->rect = c.rt;
        const Rect lr = child->localRect();
        const Affine m = child->localMatrix();
        const Vec2 lo = m.apply({lr.x, lr.y});
        EXPECT_NEAR(lo.x, c.expect.x, 1e-3) << c.name;
        EXPECT_NEAR(lo.y, c.expect.y, 1e-3) << c.name;
        EXPECT_NEAR(lr.w, c.expect.w, 1e-3) << c.name;
        EXPECT_NEAR(lr.h, c.expect.h, 1e-3) << c.name;
    }
}

TEST_F(RectLayout, CanvasCoversTheViewportAndConvertsScreenPoints) {
    activate(R"({"nodes": [{"name": "Canvas", "canvas": {}, "children": [
        {"name": "Box", "rect": {"anchor": [1, 1], "pivot": [1, 1], "pos": [-50, -100], "size": [200, 100],
                                 "scale": 2}}]}]})");
    // Half-size window, a bit taller than 9:16: scale 0.5 from the width, the canvas grows taller.
    Input::setScreenSize({375.f, 700.f});
    const Rect canvas_rect = at("Canvas").localRect();
    EXPECT_FLOAT_EQ(canvas_rect.w, 750.f);
    EXPECT_FLOAT_EQ(canvas_rect.h, 1400.f);

    // Screen centre is the canvas origin; y flips.
    const Vec2 local = EventSystem::screenToRectLocal(at("Canvas"), {375.f, 0.f});
    EXPECT_NEAR(local.x, 375.f, 1e-3);
    EXPECT_NEAR(local.y, 700.f, 1e-3);

    // Box: pivot at the top-right corner 50 / 100 units in, doubled in size about the pivot.
    const Rect r = EventSystem::screenRect(at("Canvas/Box"));
    EXPECT_NEAR(r.x, 375.f - 25.f - 200.f, 1e-3);
    EXPECT_NEAR(r.y, 50.f, 1e-3);
    EXPECT_NEAR(r.w, 200.f, 1e-3);
    EXPECT_NEAR(r.h, 100.f, 1e-3);
    // A point inside converts into the box's frame (origin at its pivot, before its scale).
    const Vec2 in_box = EventSystem::screenToRectLocal(at("Canvas/Box"), {r.x + r.w, r.y + r.h});
    EXPECT_NEAR(in_box.x, 0.f, 1e-3);
    EXPECT_NEAR(in_box.y, -100.f, 1e-3);
}

TEST_F(RectLayout, RotationTurnsAboutThePivot) {
    activate(R"({"nodes": [{"name": "Canvas", "canvas": {}, "children": [
        {"name": "Bar", "rect": {"pivot": [0, 0.5], "size": [100, 10], "rotation": 90}}]}]})");
    const Rect r = EventSystem::screenRect(at("Canvas/Bar"));
    EXPECT_NEAR(r.x, 375.f - 5.f, 1e-3);
    EXPECT_NEAR(r.y, 667.f - 100.f, 1e-3);
    EXPECT_NEAR(r.w, 10.f, 1e-3);
    EXPECT_NEAR(r.h, 100.f, 1e-3);
}

TEST_F(RectLayout, NestedCanvasIsLaidOutInsideItsTree) {
    activate(R"({"nodes": [{"name": "Field", "children": [{"name": "Canvas", "canvas": {}, "children": [
        {"name": "Panel", "rect": {"pos": [100, 0], "size": [200, 200]}, "canvas": {"sort_order": 3},
         "children": [{"name": "Dot", "rect": {"size": [10, 10]}, "image": {}}]}]}]}]})");
    EXPECT_EQ(at("Field/Canvas/Panel/Dot").canvasNode(), &at("Field/Canvas"));
    const Rect r = EventSystem::screenRect(at("Field/Canvas/Panel/Dot"));
    EXPECT_NEAR(r.x, 375.f + 100.f - 5.f, 1e-3);
    EXPECT_EQ(EventSystem::hit({r.x + 5.f, r.y + 5.f}), &at("Field/Canvas/Panel/Dot"));
}

TEST(CameraMath, WorldAndScreenRoundTripAndOnlyXMoves) {
    Camera cam;
    cam.position = {100.f, 0.f, -10.f};
    const Vec2 screen{750.f, 1334.f};
    // 1334 px show 667 units: 2 px per unit; the camera's x is the screen's centre.
    const Vec2 s = cam.worldToScreen({100.f, 0.f}, screen);
    EXPECT_FLOAT_EQ(s.x, 375.f);
    EXPECT_FLOAT_EQ(s.y, 667.f);
    const Vec2 top_right = cam.worldToScreen({100.f + 187.5f, 333.5f}, screen);
    EXPECT_NEAR(top_right.x, 750.f, 1e-3);
    EXPECT_NEAR(top_right.y, 0.f, 1e-3);
    const Vec2 back = cam.screenToWorld({10.f, 20.f}, screen);
    const Vec2 again = cam.worldToScreen(back, screen);
    EXPECT_NEAR(again.x, 10.f, 1e-3);
    EXPECT_NEAR(again.y, 20.f, 1e-3);
    EXPECT_NEAR(cam.halfWidth(), 187.5f, 0.01f);
}

}  // namespace
}  // namespace ougon::test
