// UI hit test, button clicks, slider drags and scroll views, driven through the frame loop's order.

#include "EngineFixture.h"

namespace ougon::test {
namespace {

class UiEvents : public EngineTest {};

// Two canvases; the later sort order is on top even though it comes first in the file.
const char* kLayers = R"({"nodes": [
  {"name": "Top", "canvas": {"sort_order": 5}, "children": [
    {"name": "Small", "rect": {"size": [100, 100]}, "image": {}}]},
  {"name": "Back", "canvas": {"sort_order": 0}, "children": [
    {"name": "Under", "rect": {"size": [400, 400]}, "image": {}},
    {"name": "Over", "rect": {"size": [200, 200]}, "image": {}},
    {"name": "Glass", "rect": {"size": [300, 300]}, "group": {"blocks_raycasts": false}, "image": {},
     "children": [{"name": "Inside", "rect": {"size": [300, 300]}, "image": {}}]},
    {"name": "Decor", "rect": {"size": [500, 500]}, "image": {"raycast_target": false}},
    {"name": "Off", "rect": {"size": [600, 600]}, "image": {"enabled": false}},
    {"name": "Caption", "rect": {"pos": [0, 250], "size": [100, 40]}, "label": {"raycast_target": true}}
  ]}]})";

TEST_F(UiEvents, HitTestFindsTheTopmostActiveTarget) {
    activate(kLayers);
    const Vec2 c{375.f, 667.f};
    EXPECT_EQ(EventSystem::hit(c), &at("Top/Small"));  // higher sort order wins
    EXPECT_EQ(EventSystem::hit(c + Vec2{80.f, 0.f}), &at("Back/Over"));  // later sibling over earlier
    // Glass (and its child) take no part; Decor is no target; Off is disabled.
    EXPECT_EQ(EventSystem::hit(c + Vec2{130.f, 0.f}), &at("Back/Under"));
    EXPECT_EQ(EventSystem::hit(c + Vec2{280.f, 0.f}), nullptr);
    EXPECT_EQ(EventSystem::hit(c + Vec2{0.f, -250.f}), &at("Back/Caption"));  // labels opt in
    at("Top").setActive(false);
    EXPECT_EQ(EventSystem::hit(c), &at("Back/Over"));
    EXPECT_TRUE(EventSystem::isPointerOverUi(c));

    // The overlay draws over every scene canvas.
    Node& overlay = SceneManager::instance().overlay();
    auto panel = std::make_unique<Node>("Panel");
    panel->canvas.emplace();
    Node* p = overlay.addChild(std::move(panel));
    auto cover = std::make_unique<Node>("Cover");
    cover->rect.emplace();
    cover->image.emplace();
    Node* cv = p->addChild(std::move(cover));
    EXPECT_EQ(EventSystem::hit(c), cv);
}

TEST_F(UiEvents, WorldSpritesWithAButtonCatchTapsBelowTheUi) {
    activate(R"({"camera": {"position": [100, 0]}, "nodes": [
      {"name": "Chest", "transform": {"position": [100, -100]}, "sprite": {"sprite": "Sprites/Wide", "order": 6000},
       "button": {}},
      {"name": "Cloud", "transform": {"position": [100, -100]}, "sprite": {"sprite": "Sprites/Wide", "order": 7000}},
      {"name": "Canvas", "canvas": {}, "children": [
        {"name": "Bar", "rect": {"anchor_min": [0, 0], "anchor_max": [1, 0], "pivot": [0.5, 0], "size": [0, 300]},
         "image": {}}]}]})");
    int clicks = 0;
    at("Chest").button->addListener([&] { ++clicks; });
    // The camera sits at x 100: the chest is at the screen's centre, 200 px below it (2 px a unit).
    const Vec2 chest{375.f, 667.f + 200.f};
    EXPECT_EQ(EventSystem::hit(chest), &at("Chest"));  // the cloud above it has no button
    tap(chest);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::hit(chest + Vec2{260.f, 0.f}), nullptr);  // outside its 250 x 110 picture
    at("Chest").transform.position.y = -250.f;  // now behind the bar
    EXPECT_EQ(EventSystem::hit({375.f, 667.f + 500.f}), &at("Canvas/Bar"));
}

const char* kButtons = R"({"nodes": [{"name": "Canvas", "canvas": {}, "controller": "Probe", "children": [
  {"name": "Ok", "rect": {"pos": [0, 200], "size": [200, 80]}, "image": {},
   "button": {"on_click": [{"controller": "Probe", "method": "ping", "arg": 7}]},
   "children": [{"name": "Icon", "rect": {"size": [40, 40]}, "image": {}}]},
  {"name": "Other", "rect": {"pos": [0, -200], "size": [200, 80]}, "image": {}, "button": {}}]}]})";

TEST_F(UiEvents, ButtonClicksOnPressAndReleaseOnTheSameButton) {
    activate(kButtons);
    int code_clicks = 0;
    at("Canvas/Ok").button->addListener([&] { ++code_clicks; });
    const Vec2 ok = centre(at("Canvas/Ok")), other = centre(at("Canvas/Other"));

    tap(ok);  // lands on the child icon: the click goes to its button
    EXPECT_EQ(code_clicks, 1);
    EXPECT_EQ(std::count(Probe::log.begin(), Probe::log.end(), "ping(7)"), 1);

    press(ok);
    EXPECT_TRUE(at("Canvas/Ok").button->pressed);
    moveTo(other);
    release(other);  // released elsewhere: no click on either
    EXPECT_EQ(code_clicks, 1);
    EXPECT_FALSE(at("Canvas/Ok").button->pressed);

    at("Canvas/Ok").button->interactable = false;
    tap(ok);
    EXPECT_EQ(code_clicks, 1);

    at("Canvas/Ok").button->interactable = true;
    press(ok);
    at("Canvas/Ok").setActive(false);  // hidden while held
    release(ok);
    EXPECT_EQ(code_clicks, 1);

    at("Canvas/Ok").setActive(true);
    at("Canvas/Ok").button->removeAllListeners();
    tap(ok);
    EXPECT_EQ(code_clicks, 1);
    EXPECT_EQ(std::count(Probe::log.begin(), Probe::log.end(), "ping(7)"), 1);
}

TEST_F(UiEvents, SliderFollowsTheDragAndMovesItsParts) {
    activate(R"({"nodes": [{"name": "Canvas", "canvas": {}, "children": [
      {"name": "Volume", "rect": {"size": [400, 40]}, "image": {},
       "slider": {"value": 0.5, "fill": "Fill", "handle": "Handle"},
       "children": [{"name": "Fill", "rect": {"stretch": true}, "image": {"raycast_target": false}},
                    {"name": "Handle", "rect": {"size": [40, 40]}, "image": {}}]}]}]})");
    Node& v = at("Canvas/Volume");
    EXPECT_FLOAT_EQ(v.slider->fill->rect->anchor_max.x, 0.5f);
    std::vector<float> seen;
    v.slider->on_change.push_back([&](float x) { seen.push_back(x); });
    const Vec2 c = centre(v);
    press(c + Vec2{-100.f, 0.f});
    moveTo(c + Vec2{300.f, 0.f});  // past the end: clamped
    release(c + Vec2{300.f, 0.f});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 0.25f, 1e-4);
    EXPECT_FLOAT_EQ(seen[1], 1.f);
    EXPECT_FLOAT_EQ(at("Canvas/Volume/Handle").rect->anchor_min.x, 1.f);
    v.slider->setValueWithoutNotify(0.f);
    EXPECT_EQ(seen.size(), 2u);
    v.slider->interactable = false;
    tap(c);
    EXPECT_FLOAT_EQ(v.slider->value, 0.f);
}

// Viewport 300 high; rows of 100 with spacing 10 and padding 5: 4 shown rows are 5+4*100+3*10+5.
const char* kList = R"({"nodes": [{"name": "Canvas", "canvas": {}, "children": [
  {"name": "List", "rect": {"size": [400, 300]}, "image": {},
   "scroll": {"content": "Content", "spacing": 10, "padding_top": 5, "padding_bottom": 5},
   "children": [{"name": "Content", "children": [
     {"name": "R1", "rect": {"anchor_min": [0, 1], "anchor_max": [1, 1], "size": [0, 100]}, "image": {}, "button": {}},
     {"name": "R2", "rect": {"anchor_min": [0, 1], "anchor_max": [1, 1], "size": [0, 100]}, "image": {}, "button": {}},
     {"name": "Hidden", "active": false, "rect": {"size": [100, 100]}, "image": {}},
     {"name": "R3", "rect": {"anchor_min": [0, 1], "anchor_max": [1, 1], "size": [0, 100]}, "image": {}, "button": {}},
     {"name": "R4", "rect": {"anchor_min": [0, 1], "anchor_max": [1, 1], "size": [0, 100], "pivot": [0.5, 0]}, "image": {}}
   ]}]}]}]})";

TEST_F(UiEvents, ScrollContentStacksActiveChildrenTopToBottom) {
    activate(kList);
    ScrollView& sv = *at("Canvas/List").scroll;
    EXPECT_FLOAT_EQ(sv.contentHeight(), 440.f);
    EXPECT_FLOAT_EQ(sv.maxOffset(), 140.f);
    EXPECT_FLOAT_EQ(sv.verticalNormalizedPosition(), 1.f);
    const float top = EventSystem::screenRect(at("Canvas/List")).y;
    // Tops of the shown rows at 5, 115, 225, 335 below the viewport's top (pivot does not matter).
    const char* rows[] = {"Canvas/List/Content/R1", "Canvas/List/Content/R2", "Canvas/List/Content/R3",
                          "Canvas/List/Content/R4"};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(EventSystem::screenRect(at(rows[i])).y - top, 5.f + 110.f * i, 1e-3) << i;

    sv.setVerticalNormalizedPosition(0.f);
    EXPECT_FLOAT_EQ(sv.scroll_offset, 140.f);
    EXPECT_NEAR(EventSystem::screenRect(at(rows[0])).y - top, 5.f - 140.f, 1e-3);

    // Showing the hidden row makes the list longer; hiding two shortens it and clamps the offset.
    at("Canvas/List/Content/Hidden").setActive(true);
    EXPECT_FLOAT_EQ(sv.contentHeight(), 550.f);
    at("Canvas/List/Content/Hidden").setActive(false);
    at("Canvas/List/Content/R1").setActive(false);
    at("Canvas/List/Content/R2").setActive(false);
    frame();
    EXPECT_FLOAT_EQ(sv.contentHeight(), 220.f);
    EXPECT_FLOAT_EQ(sv.scroll_offset, 0.f);
    EXPECT_FLOAT_EQ(sv.verticalNormalizedPosition(), 1.f);
}

TEST_F(UiEvents, AFlowingListPutsWhatFitsSideBySide) {
    // 400 wide, 10 apart: two of 190 share a row, a third goes below, a wide one has a row alone.
    activate(R"({"nodes": [{"name": "Canvas", "canvas": {}, "children": [
      {"name": "List", "rect": {"size": [400, 300]}, "image": {},
       "scroll": {"content": "Content", "spacing": 10, "flow": true},
       "children": [{"name": "Content", "children": [
         {"name": "Wide", "rect": {"size": [380, 60]}},
         {"name": "A", "rect": {"size": [190, 80]}},
         {"name": "Gone", "active": false, "rect": {"size": [190, 80]}},
         {"name": "B", "rect": {"size": [190, 40], "pivot": [0, 1]}},
         {"name": "C", "rect": {"size": [190, 80]}},
         {"name": "Across", "rect": {"anchor_min": [0, 1], "anchor_max": [1, 1], "size": [0, 50]}}
       ]}]}]}]})");
    ScrollView& sv = *at("Canvas/List").scroll;
    EXPECT_FLOAT_EQ(sv.contentHeight(), 60.f + 80.f + 80.f + 50.f + 3 * 10.f);
    const Rect list = EventSystem::screenRect(at("Canvas/List"));
    struct Place {
        const char* name;
        float left, top;  // from the viewport's top left
    } places[] = {{"Wide", 10, 0}, {"A", 5, 70}, {"B", 205, 90}, {"C", 105, 160}, {"Across", 0, 250}};
    for (const Place& p : places) {
        const Rect r = EventSystem::screenRect(at((std::string("Canvas/List/Content/") + p.name).c_str()));
        EXPECT_NEAR(r.x - list.x, p.left, 1e-3) << p.name;
        EXPECT_NEAR(r.y - list.y, p.top, 1e-3) << p.name << " (a shorter one in the middle of its row)";
    }
    EXPECT_NEAR(EventSystem::screenRect(at("Canvas/List/Content/Across")).w, 400.f, 1e-3);
}

TEST_F(UiEvents, DraggingScrollsAndCancelsTheClickWheelScrollsToo) {
    activate(kList);
    Node& r2 = at("Canvas/List/Content/R2");
    int clicks = 0;
    r2.button->addListener([&] { ++clicks; });
    ScrollView& sv = *at("Canvas/List").scroll;

    const Vec2 p = centre(r2);
    press(p);
    moveTo(p + Vec2{0.f, -6.f});  // within the threshold: still a click
    release(p + Vec2{0.f, -6.f});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(sv.scroll_offset, 0.f);

    press(p);
    moveTo(p + Vec2{0.f, -30.f});  // finger up: the list moves up with it
    moveTo(p + Vec2{0.f, -50.f});
    release(p + Vec2{0.f, -50.f});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(sv.scroll_offset, 50.f);

    Input::mutablePointer().position = p;
    Input::mutablePointer().wheel = 1.f;  // wheel up: towards the top
    frame();
    EXPECT_FLOAT_EQ(sv.scroll_offset, 0.f);
    Input::mutablePointer().wheel = -5.f;
    frame();
    EXPECT_FLOAT_EQ(sv.scroll_offset, 140.f);  // clamped at the bottom
}

TEST_F(UiEvents, ContentScrolledOutOfTheViewportCannotBeHit) {
    activate(kList);
    Node& r2 = at("Canvas/List/Content/R2");
    at("Canvas/List").scroll->setVerticalNormalizedPosition(0.f);
    const Rect r = EventSystem::screenRect(r2);
    const Rect view = EventSystem::screenRect(at("Canvas/List"));
    ASSERT_LT(r.y, view.y);  // R2 reaches above the viewport's top now
    EXPECT_EQ(EventSystem::hit({r.x + 10.f, view.y - 5.f}), nullptr);
    EXPECT_EQ(EventSystem::hit({r.x + 10.f, view.y + 5.f}), &r2);
}

}  // namespace
}  // namespace ougon::test
