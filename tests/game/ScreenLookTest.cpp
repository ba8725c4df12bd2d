// Every screen on phones and tablets of every shape, as the player sees it: nothing the player must
// read or tap is covered by something else or lies under the notch or off the screen's edge, every
// control is big enough for a thumb with its caption well inside it, no text is small, gold amounts
// stand out from their panels and their unit letters from their digits, the lists show as many
// rows as the screen has room for. The checks read the dump's rectangles, where the texts were
// drawn, and the pixels of the frame. With OUGON_LOOK_DIR set, each screen is also written there
// as a PNG to look at.
#include "game/GameTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>

#include "app/SceneDump.h"
#include "core/Const.h"
#include "data/TransferCode.h"
#include "data/UserData.h"
#include "platform/EventSystem.h"
#include "platform/System.h"
#include "screens/CanvasController.h"
#include "screens/OpeningController.h"
#include "services/DialogManager.h"
#include "support/RestTestServer.h"
#include "text/Texts.h"
#include "world/CameraController.h"
#include "world/FacilityController.h"
#include "world/FacilityManager.h"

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
constexpr uint8_t kBrownText[3] = {0x5b, 0x3a, 0x1f};
// A thumb's target: 44 points, 88 units of the 750-unit canvas.
constexpr float kTouchTarget = 88.f;
constexpr float kSmallestText = 24.f;  // canvas units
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
    // `dev`: as a development build; `at_title`: stop there, before the title is tapped.
    void startLookingPlayer(bool dev = false, bool at_title = false) {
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
            // The leftmost skill recharges: its ring stands at the screen's edge.
            UserData::skill_data[SKILL_TYPE::SKILL1].reset_time = 600;
            UserData::language = language();
        });
        Options o = deviceOptions("GameScene");
        o.dev = dev;
        start(o);
        run("wait-scene TITLE");
        look(dev ? "title_dev" : "title");
        expectReadableInSafeArea(kSafe + "/TitlePanel");
        if (at_title) return;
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

    // The frame's pixels, written out when asked for. No text drawn runs out of its rectangle.
    const HeadlessRunner::Frame& look(const std::string& screen) {
        frame_ = runner->capture();
        EXPECT_EQ(frame_.width, device().w);
        if (const char* out = std::getenv("OUGON_LOOK_DIR"))
            runner->screenshot(std::string(out) + "/" + nameOf(GetParam()) + "_" + screen + ".png");
        for (const NamedNode& nn : allNamedNodes()) {
            const SdlRenderer::DrawnText* t = nn.node->label ? runner->drawnText(*nn.node) : nullptr;
            if (t) {
                EXPECT_TRUE(inside(t->screen, EventSystem::screenRect(*nn.node), 1.f))
                    << screen << ": " << nn.path << " " << show(t->screen) << " \"" << nn.node->label->text << "\"";
            }
        }
        return frame_;
    }

    static Rect rectOf(const std::string& path) { return EventSystem::screenRect(node(path)); }
    // Screen pixels per canvas unit.
    float scale() const { return Canvas{}.scaleFor({float(device().w), float(device().h)}); }
    // Where a node comes in drawing order: later ones are drawn over earlier ones.
    static long drawIndex(const Node& n) {
        const auto all = allNamedNodes();
        const auto it = std::find_if(all.begin(), all.end(), [&](const NamedNode& nn) { return nn.node == &n; });
        return it == all.end() ? -1 : long(it - all.begin());
    }
    // Where a label's text went in the frame looked at last (which must have drawn it).
    const SdlRenderer::DrawnText& drawn(const Node& label) const {
        static const SdlRenderer::DrawnText none;
        const SdlRenderer::DrawnText* t = runner->drawnText(label);
        EXPECT_NE(t, nullptr) << label.name << " was not drawn";
        return t ? *t : none;
    }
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

    // Everything under `root` that the player presses: at least a thumb's size, and each text on
    // it (caption, price) drawn inside it with room to spare. Needs a look() first.
    void expectThumbSized(const std::string& root) {
        const float least = kTouchTarget * scale() - 0.5f;
        int seen = 0;
        for (const NamedNode& nn : allNamedNodes()) {
            if (!nn.path.starts_with(root)) continue;
            const Node& n = *nn.node;
            if (!(n.button || n.slider) || !n.activeInHierarchy() || n.effectiveAlpha() < 0.5f || scrolledAway(n))
                continue;
            ++seen;
            const Rect r = EventSystem::screenRect(n);
            EXPECT_GE(std::min(r.w, r.h), least) << nn.path << " " << show(r);
            const Rect room{r.x + 6.f * scale(), r.y + 6.f * scale(), r.w - 12.f * scale(), r.h - 14.f * scale()};
            for (const NamedNode& part : allNamedNodes()) {
                if (!part.path.starts_with(nn.path + "/") || !part.node->label || part.node->label->text.empty() ||
                    !part.node->activeInHierarchy())
                    continue;
                const Rect box = EventSystem::screenRect(*part.node);
                if (!inside({box.x + box.w / 2, box.y + box.h / 2, 0.f, 0.f}, r)) continue;  // a caption below it
                const Rect text = drawn(*part.node).screen;
                EXPECT_TRUE(inside(text, room)) << part.path << " " << show(text) << " in " << show(r);
            }
        }
        EXPECT_GT(seen, 0) << "nothing to press under " << root;
    }

    // Each shown row below `content`: name, description and buttons inside the row, apart.
    void expectRowsInOrder(const std::string& content) {
        for (const auto& row : node(content).children()) {
            if (!row->activeSelf()) continue;
            const Rect r = EventSystem::screenRect(*row);
            std::vector<std::pair<std::string, Rect>> parts;
            for (const char* part : {"NameBg", "Desc", "Button", "Button10"})
                if (const Node* p = row->find(part); p && p->activeSelf())
                    parts.push_back({part, EventSystem::screenRect(*p)});
            if (parts.size() == 4) {
                const Rect& x1 = parts[2].second;
                EXPECT_GE(parts[3].second.y - (x1.y + x1.h), 8.f * scale() - 0.5f) << row->name << ": x1 and x10 apart";
            }
            for (size_t i = 0; i < parts.size(); ++i) {
                EXPECT_TRUE(inside(parts[i].second, r)) << row->name << "/" << parts[i].first;
                for (size_t j = i + 1; j < parts.size(); ++j)
                    EXPECT_FALSE(parts[i].second.overlaps(parts[j].second))
                        << row->name << ": " << parts[i].first << " and " << parts[j].first << show(parts[i].second) << show(parts[j].second);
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

    // The gaps between the glyphs of a light text on a dark plate, left to right, in pixels.
    std::vector<int> glyphGaps(const Rect& r) const {
        std::vector<int> gaps;
        int gap = -1;  // -1 before the first glyph
        for (int x = std::max(0, int(r.x)); x < std::min(frame_.width, int(r.x + r.w)); ++x) {
            bool lit = false;
            for (int y = std::max(0, int(r.y)); y < std::min(frame_.height, int(r.y + r.h)) && !lit; ++y) {
                const uint8_t* p = &frame_.rgba[(size_t(y) * frame_.width + x) * 4];
                lit = p[0] > 200 && p[1] > 200 && p[2] > 200;
            }
            if (lit && gap > 0) gaps.push_back(gap);
            if (lit) gap = 0;
            else if (gap >= 0) ++gap;
        }
        return gaps;
    }

    // How the letters of `fill` colour in `r` stand out from the panel (its most common colour
    // that is not the letters'), and the share of pixels darker than the letters: an outline.
    struct Letters {
        double contrast = 0.0;
        double outlined = 0.0;
    };
    Letters lettersOn(const Rect& r, const uint8_t fill[3]) const {
        std::map<uint32_t, int> background;
        long letters = 0, darker = 0;
        const double fill_l = luminance(fill);
        for (int y = std::max(0, int(r.y)); y < std::min(frame_.height, int(r.y + r.h)); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(frame_.width, int(r.x + r.w)); ++x) {
                const uint8_t* p = &frame_.rgba[(size_t(y) * frame_.width + x) * 4];
                const int d = std::abs(p[0] - fill[0]) + std::abs(p[1] - fill[1]) + std::abs(p[2] - fill[2]);
                if (d < 30) ++letters;
                else if (luminance(p) < fill_l * 0.6) ++darker;
                else ++background[(uint32_t(p[0] >> 3) << 10) | (uint32_t(p[1] >> 3) << 5) | uint32_t(p[2] >> 3)];
            }
        if (letters < 20 || background.empty()) {
            ADD_FAILURE() << "no letters of that colour in " << show(r);
            return {};
        }
        const auto most = std::max_element(background.begin(), background.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        const uint8_t panel[3] = {uint8_t((most->first >> 10) << 3 | 4), uint8_t(((most->first >> 5) & 31) << 3 | 4),
                                  uint8_t((most->first & 31) << 3 | 4)};
        return {contrast(fill_l, luminance(panel)), double(darker) / double(letters)};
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
    // No text of the scene is small (the development build's log aside).
    for (const NamedNode& nn : allNamedNodes()) {
        if (nn.node->label && !nn.path.ends_with("/DebugText")) {
            EXPECT_GE(nn.node->label->font_size, kSmallestText) << nn.path;
        }
    }
    // The bar's buttons take a thumb; the recharge ring of the outer ones stays on the screen; the
    // bar's own ground goes down to the screen's bottom edge, past a home bar's strip.
    expectThumbSized(kBar);
    int ticks = 0;
    for (const NamedNode& nn : allNamedNodes()) {
        if (!nn.path.starts_with(kBar + "/Skill") || !nn.path.ends_with("/Tick") || !nn.node->activeInHierarchy())
            continue;
        ++ticks;
        const Rect tick = EventSystem::screenRect(*nn.node);
        EXPECT_TRUE(inside(tick, {2.f, 0.f, device().w - 4.f, float(device().h)}, 0.f)) << nn.path << show(tick);
    }
    EXPECT_GT(ticks, 0) << "the recharge ring shows";
    const Rect foot = rectOf(kBar + "/Foot");
    EXPECT_LE(foot.y, bar.y + bar.h + 0.5f);
    EXPECT_GE(foot.y + foot.h, float(device().h)) << show(foot);
    // An amount's unit letter stands apart from its digits ("83.693G" must not read 83.6936).
    {
        const Node& label = node(kSafe + "/MenuPanel/Gold/Gold");
        const std::vector<int> gaps = glyphGaps(drawn(label).screen);
        ASSERT_GE(gaps.size(), 3u) << label.label->text;
        std::vector<int> between(gaps.begin(), gaps.end() - 1);
        std::nth_element(between.begin(), between.begin() + between.size() / 2, between.end());
        EXPECT_GE(gaps.back(), between[between.size() / 2] + 0.08f * label.label->font_size * scale())
            << label.label->text;
    }
    // The balloon stands clear of the HUD, inside the safe area.
    const std::string kBalloon = kSafe + "/Balloon";
    ASSERT_TRUE(visible(kBalloon));
    const Rect balloon = rectOf(kBalloon);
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

    // A real tap on the balloon digs, and its burst shows over the balloon.
    {
        const BigInt before = UserData::gold;
        run("tap " + std::to_string(int(balloon.x + balloon.w / 2)) + " " + std::to_string(int(balloon.y + balloon.h / 2)));
        EXPECT_GT(UserData::gold, before);
        const Node& tap_panel = node(kSafe + "/TapPanel");
        const Node& burst = *childrenNamed(tap_panel, "Tap").back();
        EXPECT_TRUE(EventSystem::screenRect(burst).overlaps(balloon));
        EXPECT_GT(drawIndex(burst), drawIndex(node(kBalloon))) << "the burst is drawn over the balloon";
        look("balloon_tap");
    }

    // Automatic taps: their effects stay off the gold block, show over the balloon, and spread out.
    UserData::skill_data[SKILL_TYPE::SKILL1].do_time = 30;
    UserData::skill_data[SKILL_TYPE::SKILL2].do_time = 30;
    std::vector<Rect> effects;
    for (int i = 0; i < 4; ++i) {
        CanvasController::instance->addGold(GOLD_TYPE::TAP, true);
        const Node& tap_panel = node(kSafe + "/TapPanel");
        const Node& effect = *childrenNamed(tap_panel, "Tap").back();
        const Rect text = EventSystem::screenRect(*effect.find("TapText"));
        EXPECT_FALSE(text.overlaps(gold)) << "effect " << show(text) << " on the gold block " << show(gold);
        EXPECT_GT(drawIndex(effect), drawIndex(node(kBalloon))) << "the effect is drawn over the balloon";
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
        expectThumbSized(list);
        // The lifted gold block waits where it hides none of the field's people and animals.
        for (const auto& child : FacilityManager::instance->node().children()) {
            const auto* facility = child->controller<FacilityController>();
            if (!facility || facility->type() == FACILITY_TYPE::BASE || !child->activeInHierarchy()) continue;
            const Rect who = EventSystem::screenRect(*child);
            if (who.y + who.h > panel.y) continue;  // behind the list anyway
            EXPECT_FALSE(who.overlaps(gold)) << child->name << " " << show(who) << " under the gold block " << show(gold);
        }
        // An automatic tap while the list is open stays off the lifted gold block.
        for (int i = 0; i < 4; ++i) {
            CanvasController::instance->addGold(GOLD_TYPE::TAP, true);
            const Node& tap_panel = node(kSafe + "/TapPanel");
            Rect text = EventSystem::screenRect(*childrenNamed(tap_panel, "Tap").back()->find("TapText"));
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
        if (std::string(l.list) == "MenuList") {
            const Node& first = *view.scroll->content->child(0);
            const float row_px = (first.rect->size_delta.y + view.scroll->spacing) * scale();
            EXPECT_GE(rows, int((viewport.h + view.scroll->spacing * scale()) / row_px)) << show(viewport);
            // Within each row of every tab, its parts keep apart and inside the row.
            for (const char* tab : {"Human", "Animal", "Base"}) {
                run(std::string("click MenuList/TabButton/") + tab + "\nwait 0.1");
                expectRowsInOrder(list + "/ScrollView/" + tab + "Content");
            }
            look(l.list + std::string("_base"));
        }
        if (std::string(l.list) == "MissionList") {
            // Title and progress on one line (where the row has room), the reward on the next.
            for (const auto& row : view.scroll->content->children()) {
                if (!row->activeSelf() || !inside(EventSystem::screenRect(*row), viewport)) continue;
                const Node& title = *row->find("TitleBg/Title");
                EXPECT_LE(drawn(title).lines, 2) << title.label->text;
            }
        }
        if (std::string(l.list) == "Option") {
            // A slider answers a thumb beside its thin track, not only on it.
            const std::string volume = list + "/ScrollView/OptionContent/BgmVolume/Volume";
            const Rect track = rectOf(volume + "/Track"), slider = rectOf(volume);
            run("tap " + std::to_string(int(track.x + track.w / 4)) + " " +
                std::to_string(int(track.y + track.h / 2 + 30.f * scale())));
            EXPECT_NEAR(node(volume).slider->value, 0.25f, 0.05f) << show(slider);
            // Every button whole in the list's window, and nothing of the panel's foot drawn over it.
            const Rect version = rectOf(list + "/Version"), hint = rectOf(list + "/ScrollHint");
            EXPECT_LE(viewport.y + viewport.h, std::min(version.y, hint.y) + 0.5f) << show(viewport);
            for (const auto& item : view.scroll->content->children()) {
                if (item->activeSelf()) {
                    EXPECT_TRUE(inside(EventSystem::screenRect(*item), viewport))
                        << item->name << " " << show(EventSystem::screenRect(*item));
                }
            }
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

    // The dialogs' dark brown letters stand on the light panel without an outline to smear the
    // kanji; only a gold amount keeps one.
    struct Message {
        const char* screen;
        DIALOG_TYPE type;
        const char* dialog;
        std::string text;
        bool gold;
    };
    const Message messages[] = {
        {"found", DIALOG_TYPE::NORMAL, "DialogNormal", Texts::format(TextId::TreasureReward, {"20.000A"}), true},
        {"thanks", DIALOG_TYPE::NORMAL, "DialogNormal", Texts::format(TextId::ReturnRewardDoubled, {"1.234B"}), true},
        {"return", DIALOG_TYPE::RETURN, "DialogReturn", Texts::format(TextId::ReturnReward, {"41.846G"}), true},
        {"treasure", DIALOG_TYPE::TREASURE, "DialogTreasure", Texts::get(TextId::TreasureFound), false},
        {"skipped", DIALOG_TYPE::NORMAL, "DialogNormal", Texts::get(TextId::VideoNotWatched), false},
        {"failed_return", DIALOG_TYPE::NORMAL, "DialogNormal", Texts::get(TextId::VideoFailedReturn), false},
        {"failed_treasure", DIALOG_TYPE::NORMAL, "DialogNormal", Texts::get(TextId::VideoFailedTreasure), false},
    };
    for (const Message& m : messages) {
        SCOPED_TRACE(m.screen);
        DialogManager::instance->openDialog(m.type, m.text);
        seconds(0.2);
        look(std::string("dialog_") + m.screen);
        const std::string dialog = std::string("Canvas/Dialogs/") + m.dialog;
        const Node& message = node(dialog + "/Message");
        EXPECT_TRUE(inside(rectOf(dialog + "/Message"), safeScreen()));
        const Letters brown = lettersOn(drawn(message).screen, kBrownText);
        EXPECT_GE(brown.contrast, 4.5);
        if (m.gold)
            EXPECT_GE(edgeContrast(rectOf(dialog + "/Message"), kGoldText), 3.0);
        else
            EXPECT_LT(brown.outlined, 0.05) << "an outline around the brown letters";
        expectThumbSized(dialog);
        run(std::string("click ") + m.dialog + "/ButtonNo");
    }
}

TEST_P(ScreenLookTest, TheTitlesPromptLeavesBehindTheMenuBar) {
    startLookingPlayer(false, true);
    const std::string prompt = kSafe + "/TitlePanel/TapScreen";
    run("tap " + std::to_string(device().w / 2) + " " + std::to_string(device().h / 2));
    bool crossed = false;
    for (int i = 0; i < 80 && node(prompt).activeInHierarchy(); ++i) {
        frames(1);
        if (i == 40) look("title_leaving");
        if (!rectOf(prompt).overlaps(rectOf(kBar)) || node(kBar).effectiveAlpha() < 0.05f) continue;
        crossed = true;
        EXPECT_GT(drawIndex(node(kBar)), drawIndex(node(prompt))) << "the prompt is drawn over the bar";
    }
    EXPECT_TRUE(crossed) << "the prompt passes the bar on its way out";
}

TEST_P(ScreenLookTest, EveryOptionIsWhollyReachableWithTheDevelopmentButtons) {
    startLookingPlayer(true);
    run("click MenuButton/Menu3\nwait-scene MENU 5\nwait 0.6");
    look("Option_dev");
    const std::string list = kSafe + "/MenuPanel/Option";
    Node& view = node(list + "/ScrollView");
    ASSERT_TRUE(node(list + "/ScrollView/OptionContent/Button0-2").activeInHierarchy());
    const Rect screen{0.f, 0.f, float(device().w), float(device().h)};
    for (const auto& item : view.scroll->content->children()) {
        if (!item->activeSelf()) continue;
        // Scrolled into view as a player would, where the list is longer than its window.
        const Rect window = EventSystem::screenRect(view);
        const Rect at = EventSystem::screenRect(*item);
        if (at.y + at.h > window.y + window.h) view.scroll->scrollBy((at.y + at.h - window.y - window.h) / scale());
        if (at.y < window.y) view.scroll->scrollBy((at.y - window.y) / scale());
        frames(1);
        const Rect shown = EventSystem::screenRect(*item);
        EXPECT_TRUE(inside(shown, window) && inside(shown, screen)) << item->name << " " << show(shown);
    }
    look("Option_dev_end");
    expectThumbSized(list);
    const int speed = GameData::game_speed;
    run("click OptionContent/Button0-1");
    EXPECT_EQ(GameData::game_speed, speed * 10) << "a click on the debug button lands";
}

// The transfer panel's pages, from the title, through the loopback database: each readable in the
// safe area with its controls thumb-sized, the longest error said inside the window.
TEST_P(ScreenLookTest, EveryPageOfTheTransferPanelFits) {
    RestTestServer database;
    startLookingPlayer(false, true);
    runner.reset();
    Options o = deviceOptions("GameScene");
    o.cloud_url = database.url();
    start(o);
    run("wait-scene TITLE");
    const std::string panel = onCanvas("Transfer");
    const auto page = [&](const std::string& name) {
        look("transfer_" + name);
        expectReadableInSafeArea(panel);
        expectThumbSized(panel);
    };
    run("click TitlePanel/TransferButton\nwait 0.2");
    page("menu");
    run("click Menu/IssueOpen\nclick Issue/Form/Password\ntype pass1234\nclick Issue/Form/Again\ntype pass12345\n"
        "click Issue/Form/IssueButton\nwait 0.2");
    page("differ");
    run("click Issue/Form/Again\nclick Window/Back\nclick Menu/IssueOpen\nclick Issue/Form/Password\ntype pass1234\n"
        "click Issue/Form/Again\ntype pass1234\nclick Issue/Form/IssueButton\nwait-text " +
        Texts::get(TextId::TransferCodeCaption));
    page("issued");
    // The code is drawn at random: its widest form, all W, must fit too.
    Label& shown_code = *node(panel + "/Window/Issue/Result/Code").label;
    const std::string code = shown_code.text;
    shown_code.text = TransferCode::grouped(std::string(TransferCode::LENGTH, 'W'));
    frames(1);
    page("issued_widest");
    shown_code.text = code;
    run("click Window/Back\nclick Menu/EnterOpen\nclick Enter/Code\ntype " + code +
        "\nclick Enter/Password\ntype pass1234\nclick Enter/EnterButton\nwait-text " +
        Texts::get(TextId::TransferSummary).substr(0, Texts::get(TextId::TransferSummary).find('\n')));
    page("confirm");
    run("click Confirm/No\nclick Enter/Password\ntype wrong\nclick Enter/EnterButton\nwait-text " +
        Texts::get(TextId::TransferWrongPassword));
    page("wrong");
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
