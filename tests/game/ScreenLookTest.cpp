// Every screen on phones and tablets of every shape, as the player sees it: nothing the player must
// read or tap is covered by something else or lies under the notch, gold amounts stand out from
// their panels, the lists show as many rows as the screen has room for. The checks read the dump's
// rectangles and the pixels of the frame. With OUGON_LOOK_DIR set, each screen is also written
// there as a PNG to look at.
#include "game/GameTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>

#include "app/SceneDump.h"
#include "core/Const.h"
#include "data/UserData.h"
#include "platform/EventSystem.h"
#include "platform/System.h"
#include "screens/CanvasController.h"
#include "screens/OpeningController.h"
#include "services/DialogManager.h"
#include "text/Texts.h"
#include "world/CameraController.h"

namespace ougon::test {
namespace {

struct Device {
    int w, h;
    SafeInsets insets;
};

std::string nameOf(const Device& d) {
    return std::to_string(d.w) + "x" + std::to_string(d.h) + (d.insets.top > 0 ? "_notch" : "");
}

using Look = std::tuple<Device, Language>;

std::string nameOf(const Look& look) {
    return nameOf(std::get<0>(look)) + (std::get<1>(look) == Language::English ? "_en" : "");
}

// WCAG relative luminance of an sRGB colour.
double luminance(const uint8_t* p) {
    const auto lin = [](uint8_t c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]);
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

bool inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
           inner.y + inner.h <= outer.y + outer.h + slack;
}

std::string show(const Rect& r) {
    return "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.w)) + "x" +
           std::to_string(int(r.h)) + ")";
}

constexpr uint8_t kGoldText[3] = {0xff, 0xd7, 0x00};
const std::string kSafe = onCanvas(Const::CANVAS_ROOT_PATH);
const std::string kGold = onCanvas(Const::CANVAS_GOLD_PATH) + "/GoldPlate";
const std::string kBar = onCanvas(Const::CANVAS_MENUBUTTON_PATH);

class ScreenLookTest : public GameTest, public ::testing::WithParamInterface<Look> {
protected:
    static const Device& device() { return std::get<0>(GetParam()); }
    static Language language() { return std::get<1>(GetParam()); }
    void TearDown() override {
        GameTest::TearDown();
        Texts::setLanguage(Language::Japanese);
    }

    // A player some way in: several people and animals, one at the top level, bases owned, a
    // mission achieved, plenty of gold.
    void startLookingPlayer() {
        prepareSave([] {
            UserData::play_time = 3;
            UserData::gold = BigInt(100000000) * BigInt(100000000);
            // Every row shown: the last ones locked, with the longest names in their conditions.
            for (auto type : {FACILITY_TYPE::HUMAN, FACILITY_TYPE::ANIMAL}) {
                auto& rows = UserData::facility_data.at(type);
                for (int no = 1; no < int(rows.size()); ++no) rows.at(no).lv = no == 1 ? 100 : 60;
            }
            auto& bases = UserData::facility_data.at(FACILITY_TYPE::BASE);
            for (int no = 1; no + 1 < int(bases.size()); ++no) bases.at(no).lv = 1;
            UserData::tap_count = 150;
            UserData::language = language();
        });
        const Options o = deviceOptions("GameScene");
        start(o);
        run("wait-scene TITLE");
        look("title");
        expectReadableInSafeArea(kSafe + "/TitlePanel");
        run("tap " + std::to_string(o.width / 2) + " " + std::to_string(o.height / 2) + "\nwait-scene GAME 5");
    }

    // `scene` on the device of this run.
    Options deviceOptions(const std::string& scene) const {
        Options o = options(scene);
        o.width = device().w;
        o.height = device().h;
        o.safe_area = device().insets;
        return o;
    }

    // The frame's pixels, written out when asked for.
    // The frame's pixels, written out when asked for. No text drawn runs out of its rectangle.
    const HeadlessRunner::Frame& look(const std::string& screen) {
        frame_ = runner->capture();
        EXPECT_EQ(frame_.width, device().w);
        if (const char* out = std::getenv("OUGON_LOOK_DIR"))
            runner->screenshot(std::string(out) + "/" + nameOf(GetParam()) + "_" + screen + ".png");
        for (const SdlRenderer::DrawnText& t : runner->drawnTexts()) {
            EXPECT_LE(t.block.x, t.box.x + 1.f) << screen << ": " << t.node->path() << " \"" << t.node->label->text << "\"";
            EXPECT_LE(t.block.y, t.box.y + 1.f) << screen << ": " << t.node->path() << " \"" << t.node->label->text << "\"";
        }
        return frame_;
    }

    static Rect rectOf(const std::string& path) { return EventSystem::screenRect(node(path)); }
    static bool visible(const std::string& path) {
        const Node& n = node(path);
        return n.activeInHierarchy() && n.effectiveAlpha() > 0.5f;
    }
    // The safe area in screen pixels (y down).
    Rect safeScreen() const {
        const Device& d = device();
        return {d.insets.left, d.insets.top, d.w - d.insets.left - d.insets.right, d.h - d.insets.top - d.insets.bottom};
    }

    // Whether a scroll view above `n` clips some of it (its viewport is checked instead).
    static bool scrolledAway(const Node& n) {
        for (const Node* up = n.parent(); up; up = up->parent())
            if (up->scroll && !inside(EventSystem::screenRect(n), EventSystem::screenRect(*up))) return true;
        return false;
    }

    // Each shown row below `content`: name, description and buttons inside the row, apart.
    static void expectRowsInOrder(const std::string& content) {
        for (const auto& row : node(content).children()) {
            if (!row->activeSelf()) continue;
            const Rect r = EventSystem::screenRect(*row);
            std::vector<std::pair<std::string, Rect>> parts;
            for (const char* part : {"NameBg", "Desc", "Button", "Button10"})
                if (const Node* p = row->find(part); p && p->activeSelf())
                    parts.push_back({part, EventSystem::screenRect(*p)});
            for (size_t i = 0; i < parts.size(); ++i) {
                EXPECT_TRUE(inside(parts[i].second, r)) << row->name << "/" << parts[i].first;
                for (size_t j = i + 1; j < parts.size(); ++j)
                    EXPECT_FALSE(parts[i].second.overlaps(parts[j].second))
                        << row->name << ": " << parts[i].first << " and " << parts[j].first;
            }
        }
    }

    // Every label that shows text below `root` lies in the safe area.
    void expectReadableInSafeArea(const std::string& root) {
        const Rect safe = safeScreen();
        for (const NamedNode& nn : allNamedNodes()) {
            if (!nn.path.starts_with(root)) continue;
            const Node& n = *nn.node;
            if (!n.label || n.label->text.empty() || !n.activeInHierarchy() || n.effectiveAlpha() < 0.5f) continue;
            if (scrolledAway(n)) continue;
            EXPECT_TRUE(inside(EventSystem::screenRect(n), safe)) << nn.path << " " << show(EventSystem::screenRect(n));
        }
    }

    // How a text of `fill` colour stands out from the panel under it (the most common other colour
    // of the rectangle): by its edge (for each pixel of the fill, the darkest pixel within 3 pixels;
    // the median of those) or by its fill, whichever differs more.
    double edgeContrast(const Rect& r, const uint8_t fill[3]) const {
        const auto px = [&](int x, int y) { return &frame_.rgba[(size_t(y) * frame_.width + x) * 4]; };
        const auto isFill = [&](const uint8_t* p) {
            return std::abs(p[0] - fill[0]) + std::abs(p[1] - fill[1]) + std::abs(p[2] - fill[2]) < 40;
        };
        const int x0 = std::max(3, int(r.x)), y0 = std::max(3, int(r.y));
        const int x1 = std::min(frame_.width - 4, int(r.x + r.w)), y1 = std::min(frame_.height - 4, int(r.y + r.h));
        std::vector<double> edges;
        std::map<uint32_t, int> background;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = px(x, y);
                if (!isFill(p)) {
                    ++background[(uint32_t(p[0] >> 3) << 10) | (uint32_t(p[1] >> 3) << 5) | uint32_t(p[2] >> 3)];
                    continue;
                }
                double darkest = 1.0;
                for (int dy = -3; dy <= 3; ++dy)
                    for (int dx = -3; dx <= 3; ++dx) darkest = std::min(darkest, luminance(px(x + dx, y + dy)));
                edges.push_back(darkest);
            }
        if (edges.size() < 20 || background.empty()) {
            ADD_FAILURE() << "no text of that colour in " << show(r);
            return 0.0;
        }
        std::nth_element(edges.begin(), edges.begin() + edges.size() / 2, edges.end());
        const auto most = std::max_element(background.begin(), background.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        const uint8_t panel[3] = {uint8_t((most->first >> 10) << 3 | 4), uint8_t(((most->first >> 5) & 31) << 3 | 4),
                                  uint8_t((most->first & 31) << 3 | 4)};
        // The text stands out when its edge or its fill differs enough from the panel.
        return std::max(contrast(edges[edges.size() / 2], luminance(panel)), contrast(luminance(fill), luminance(panel)));
    }

    HeadlessRunner::Frame frame_;
};


TEST_P(ScreenLookTest, PlayKeepsTheFieldClearOfTheHudAndEveryTextInTheSafeArea) {
    startLookingPlayer();
    seconds(1.5);
    look("play");
    expectReadableInSafeArea(kSafe);
    const Rect gold = rectOf(kGold), bar = rectOf(kBar);
    const float hud_top = std::min(gold.y, bar.y);
    // The balloon stands clear of the HUD, inside the safe area.
    ASSERT_TRUE(visible(kSafe + "/MenuPanel/Balloon"));
    const Rect balloon = rectOf(kSafe + "/MenuPanel/Balloon");
    EXPECT_TRUE(inside(balloon, safeScreen())) << show(balloon);
    EXPECT_LE(balloon.y + balloon.h, hud_top) << show(balloon);
    const float slide = CameraController::instance->slideLimit();
    Camera& camera = SceneManager::instance().active()->camera;
    // Each facility: most of it clear of the HUD at the start, all of it in view somewhere.
    for (const NamedNode& nn : allNamedNodes()) {
        if (!nn.path.starts_with("FacilityManager/") || !nn.node->sprite || nn.path.ends_with("/Shadow")) continue;
        const Rect r = EventSystem::screenRect(*nn.node);
        const float clear = std::clamp((hud_top - r.y) / r.h, 0.f, 1.f);
        if (r.x >= 0 && r.x + r.w <= device().w) {
            EXPECT_GE(clear, 0.9f) << nn.path << " " << show(r);
        }
        bool whole = false;
        for (float x : {0.f, -slide, slide}) {
            camera.position.x = x;
            const Rect at = EventSystem::screenRect(*nn.node);
            whole = whole || (inside(at, {0.f, safeScreen().y, float(device().w), hud_top - safeScreen().y}));
        }
        camera.position.x = 0.f;
        EXPECT_TRUE(whole) << nn.path << " is never wholly in view";
    }
    // A treasure chest appears where it can be seen and tapped.
    UserData::treasure_appear_time = 0.01f;
    frames(1);
    const Rect chest = rectOf("TreasureManager/Treasure");
    EXPECT_TRUE(inside(chest, {0.f, safeScreen().y, float(device().w), hud_top - safeScreen().y})) << show(chest);

    // Automatic taps: their effects stay off the gold block and the balloon, and spread out.
    UserData::skill_data[SKILL_TYPE::SKILL1].do_time = 30;
    UserData::skill_data[SKILL_TYPE::SKILL2].do_time = 30;
    std::vector<Rect> effects;
    for (int i = 0; i < 4; ++i) {
        CanvasController::instance->addGold(GOLD_TYPE::TAP, true);
        const Node& tap_panel = node(kSafe + "/TapPanel");
        const Node& effect = *tap_panel.child(tap_panel.childCount() - 1);
        const Rect text = EventSystem::screenRect(*effect.find("TapText"));
        EXPECT_FALSE(text.overlaps(gold)) << "effect " << show(text) << " on the gold block " << show(gold);
        effects.push_back(text);
    }
    EXPECT_FALSE(effects[0].x == effects[1].x && effects[1].x == effects[2].x) << "consecutive effects stack";
    seconds(1.1);  // the per-second call shows the skill's countdown
    look("auto_tap");
    for (const char* countdown : {"TapSkillTime", "GoldSkillTime"}) {
        SCOPED_TRACE(countdown);
        const std::string path = kSafe + "/TapPanel/" + countdown;
        const Rect pill = rectOf(path);
        EXPECT_TRUE(visible(path));
        EXPECT_FALSE(pill.overlaps(gold)) << show(pill);
        EXPECT_FALSE(pill.overlaps(rectOf(kSafe + "/MenuPanel/Gold/SecondGold"))) << show(pill);
        EXPECT_FALSE(pill.overlaps(bar)) << show(pill);
        EXPECT_FALSE(pill.overlaps(balloon)) << show(pill);
        EXPECT_TRUE(inside(pill, safeScreen()));
    }
}

TEST_P(ScreenLookTest, OpenListsShowTheirRowsBelowTheGoldBlock) {
    startLookingPlayer();
    const Rect screen{0.f, 0.f, float(device().w), float(device().h)};
    struct List {
        const char* button;
        const char* list;
    };
    for (const List& l : {List{"Menu1", "MenuList"}, List{"Menu2", "MissionList"}, List{"Menu3", "Option"}}) {
        SCOPED_TRACE(l.list);
        run(std::string("click MenuButton/") + l.button + "\nwait-scene MENU 5\nwait 0.6");
        look(l.list);
        const std::string list = kSafe + "/MenuPanel/" + l.list;
        expectReadableInSafeArea(list);
        const Rect panel = rectOf(list), gold = rectOf(kGold);
        EXPECT_TRUE(inside(rectOf(list + "/ScrollView"), safeScreen()));
        EXPECT_TRUE(inside(panel, screen)) << show(panel);
        EXPECT_LE(gold.y + gold.h, panel.y + 1.f) << "the gold block stays above the list";
        // An automatic tap while the list is open stays off the lifted gold block.
        for (int i = 0; i < 4; ++i) {
            CanvasController::instance->addGold(GOLD_TYPE::TAP, true);
            const Node& tap_panel = node(kSafe + "/TapPanel");
            Rect text = EventSystem::screenRect(*tap_panel.child(tap_panel.childCount() - 1)->find("TapText"));
            const float rise = 40.f * Canvas{}.scaleFor({float(device().w), float(device().h)});
            text.y -= rise, text.h += rise;  // the way it rises
            EXPECT_FALSE(text.overlaps(gold)) << "effect " << show(text) << " on the gold block " << show(gold);
        }
        EXPECT_GE(gold.y, safeScreen().y) << "and below the notch";
        // Rows in view: as many as the list's height gives room for.
        const Node& view = node(list + "/ScrollView");
        const Rect viewport = EventSystem::screenRect(view);
        int rows = 0;
        for (const auto& row : view.scroll->content->children())
            if (row->activeSelf() && inside(EventSystem::screenRect(*row), viewport)) ++rows;
        const float row_px = 160.f * Canvas{}.scaleFor({float(device().w), float(device().h)});
        if (std::string(l.list) == "MenuList") {
            EXPECT_GE(rows, int(viewport.h / row_px)) << show(viewport);
            // Within each row of every tab, its parts keep apart and inside the row.
            for (const char* tab : {"Human", "Animal", "Base"}) {
                run(std::string("click MenuList/TabButton/") + tab + "\nwait 0.1");
                expectRowsInOrder(list + "/ScrollView/" + tab + "Content");
            }
            look(l.list + std::string("_base"));
        }
        // More below: the hint shows exactly while the list can still scroll down.
        const bool more = view.scroll->maxOffset() - view.scroll->scroll_offset > 2.f;
        EXPECT_EQ(node(list + "/ScrollHint").image->enabled, more);
        run(std::string("click ") + l.list + "/TabButton/MenuClose\nwait-scene GAME 5");
    }
}

TEST_P(ScreenLookTest, GoldAmountsStandOutFromTheirPanels) {
    startLookingPlayer();
    run("click MenuButton/Menu2\nwait-scene MENU 5\nwait 0.6");
    look("mission_reward");
    bool any = false;
    for (const NamedNode& nn : allNamedNodes()) {
        if (!nn.path.ends_with("/Button/Text") || !nn.path.starts_with(kSafe + "/MenuPanel/MissionList") ||
            nn.node->label->text.find(Texts::get(TextId::MissionClaim)) == std::string::npos || !nn.node->activeInHierarchy())
            continue;
        const Rect r = EventSystem::screenRect(*nn.node);
        if (!inside(r, EventSystem::screenRect(node(kSafe + "/MenuPanel/MissionList/ScrollView")))) continue;
        any = true;
        EXPECT_GE(edgeContrast(r, kGoldText), 3.0) << nn.path;
    }
    EXPECT_TRUE(any) << "an achieved mission in view";
    run("click MissionList/TabButton/MenuClose\nwait-scene GAME 5");

    for (const std::string& message : {Texts::format(TextId::TreasureReward, {"20.000A"}),
                                       Texts::format(TextId::ReturnRewardDoubled, {"1.234B"})}) {
        DialogManager::instance->openDialog(DIALOG_TYPE::NORMAL, message);
        seconds(0.2);
        look("dialog");
        const std::string text = "Canvas/Dialogs/DialogNormal/Message";
        EXPECT_TRUE(inside(rectOf(text), safeScreen()));
        EXPECT_GE(edgeContrast(rectOf(text), kGoldText), 3.0) << message;
        run("click DialogNormal/ButtonNo");
    }
}

TEST_P(ScreenLookTest, TheOpeningTypesEachLetterWhereItStays) {
    Texts::setLanguage(language());
    start(deviceOptions("OpeningScene"));
    frames(1);
    // Half of the first text typed, then all of it: every lit pixel of the first is lit in the
    // second, which would not be so if the lines were centred on the letters typed so far.
    const std::string& page = Texts::get(OpeningController::PAGES[0]);
    const double typing = 0.2 * double(std::count_if(page.begin(), page.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    seconds(typing * 0.5);
    const HeadlessRunner::Frame half = look("opening_typing");
    seconds(typing * 0.5 + 0.5);
    const HeadlessRunner::Frame& full = look("opening");
    const auto lit = [](const HeadlessRunner::Frame& f, size_t i) { return f.rgba[i * 4] > 200 && f.rgba[i * 4 + 2] > 200; };
    long shown = 0, moved = 0;
    for (size_t i = 0; i < half.rgba.size() / 4; ++i)
        if (lit(half, i)) ++shown, moved += !lit(full, i);
    EXPECT_GT(shown, 200);
    EXPECT_LT(moved, shown / 50) << moved << " of " << shown << " lit pixels moved";
    expectReadableInSafeArea("Canvas/Opening");
}

INSTANTIATE_TEST_SUITE_P(Devices, ScreenLookTest,
                         ::testing::Combine(::testing::Values(Device{640, 1136, {}}, Device{720, 1280, {}},
                                                              Device{750, 1334, {}}, Device{1080, 1920, {}},
                                                              Device{1125, 2436, {}},
                                                              Device{1125, 2436, {0, 132, 0, 102}},
                                                              Device{1536, 2048, {}}, Device{2048, 1536, {}}),
                                            ::testing::Values(Language::Japanese, Language::English)),
                         [](const auto& info) { return nameOf(info.param); });

}  // namespace
}  // namespace ougon::test
