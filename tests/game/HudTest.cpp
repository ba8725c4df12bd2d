// The HUD over the running game: the gold block waits for the title, a gain pulses the coin, the
// per-second amount flashes, tap effects stand where they belong and go, the skill time labels
// follow the two running skills, and the lists move only in their own states.
#include "game/GameTestSupport.h"

#include <algorithm>
#include <cmath>

#include "core/Common.h"
#include "screens/CanvasController.h"

namespace ougon::test {
namespace {

using HudTest = GameTest;

const std::string kGold = onCanvas(Const::CANVAS_GOLD_PATH);
constexpr const char* kTapPanel = "Canvas/SafeArea/TapPanel";

// InCirc: 1 - sqrt(1 - t^2).
float inCirc(float t) { return 1.f - std::sqrt(1.f - t * t); }

TEST_F(HudTest, TheGoldBlockIsFilledButInvisibleUntilTheTitleIsTouched) {
    prepareSave([] {
        UserData::play_time = 3;
        UserData::gold = BigInt(123400);
    });
    start("GameScene");
    run("wait-scene TITLE");
    Node& block = node(kGold);
    EXPECT_EQ(block.group->alpha, 0.f);
    EXPECT_EQ(node(kGold + "/Gold").label->text, "1.234A");
    const std::string& second = node(kGold + "/SecondGold").label->text;
    EXPECT_EQ(second, UserData::getGoldToString(GOLD_TYPE::SECOND));
    EXPECT_EQ(second.substr(0, 1), "+");
    EXPECT_EQ(node(kGold + "/SecondGold").group->alpha, 0.f);

    run("press 375 700");
    seconds(0.25);
    EXPECT_NEAR(block.group->alpha, 0.5f, 0.05f);  // 0.5 s, linear
    seconds(0.3);
    EXPECT_NEAR(block.group->alpha, 1.f, 0.001f);
}

TEST_F(HudTest, AGainPulsesTheCoinAndTheSecondFlashesTheAmountPerSecond) {
    startPlaying();
    Node& icon = node(kGold + "/GoldIcon");
    Node& second = node(kGold + "/SecondGold");
    const int ticks = UserData::play_time;
    ASSERT_TRUE(waitUntil([&] { return UserData::play_time != ticks; }, 1.1));
    // The tick's own frame: the flash starts at full opacity.
    EXPECT_GT(second.group->alpha, 0.95f);
    // The coin grows to 1.5 over 0.05 s and is back at 1 after 0.1 s.
    float peak = 0.f;
    for (int i = 0; i < 6; ++i) {
        frames(1);
        peak = std::max(peak, icon.rect->scale.x);
        EXPECT_EQ(icon.rect->scale.y, icon.rect->scale.x);
    }
    EXPECT_NEAR(peak, 1.5f, 0.001f);
    seconds(0.25);  // 0.35 s into the 0.7 s fade: in-circ, far above a linear fade's half
    EXPECT_NEAR(icon.rect->scale.x, 1.f, 0.001f);
    EXPECT_NEAR(second.group->alpha, 1.f - inCirc(0.5f), 0.05f);
    seconds(0.4);
    EXPECT_NEAR(second.group->alpha, 0.f, 0.001f);
}

TEST_F(HudTest, AnAutomaticTapShowsItsEffectAroundTheFixedPointSilentlyAndItGoesAfterItsAnimation) {
    startPlaying();
    Node& panel = node(kTapPanel);
    const size_t before = panel.childCount();
    const long digs = timesPlayed("Sounds/SE1");

    CanvasController::instance->addGold(GOLD_TYPE::TAP, true);
    ASSERT_EQ(panel.childCount(), before + 1);
    Node& effect = *panel.child(before);
    // Around the fixed point, a little apart from one tap to the next.
    EXPECT_LE(std::abs(effect.rect->anchored_position.x), 70.f);
    EXPECT_LE(std::abs(effect.rect->anchored_position.y - 240.f), 24.f);
    EXPECT_EQ(timesPlayed("Sounds/SE1"), digs);
    Node& image = *effect.find("TapImage");
    Node& text = *effect.find("TapText");
    EXPECT_EQ(text.label->text, "+" + UserData::getGoldToString(GOLD_TYPE::TAP));
    const float text_y = text.rect->anchored_position.y;

    frames(1);
    seconds(0.2);
    EXPECT_NEAR(image.rect->rotation, 90.f, 0.001f);
    EXPECT_GT(text.rect->anchored_position.y, text_y + 20.f);
    EXPECT_GT(text.label->color.a, 0.f);
    seconds(0.15);
    EXPECT_EQ(panel.childCount(), before);
}

TEST_F(HudTest, TheSkillTimeLabelsFollowTheRunningSkills) {
    startPlaying();
    Node& gold_time = node(std::string(kTapPanel) + "/GoldSkillTime");
    const std::string& gold_text = node(std::string(kTapPanel) + "/GoldSkillTime/Text").label->text;
    Node& tap_time = node(std::string(kTapPanel) + "/TapSkillTime");
    const std::string& tap_text = node(std::string(kTapPanel) + "/TapSkillTime/Text").label->text;
    CanvasController& hud = *CanvasController::instance;
    SkillData& auto_tap = UserData::skill_data[SKILL_TYPE::SKILL1];
    SkillData& double_gold = UserData::skill_data[SKILL_TYPE::SKILL2];

    struct DoubleCase {
        int do_time;
        bool shown;
        const char* text;  // when shown
    };
    const DoubleCase doubles[] = {{180, true, "2倍 あと3:00"}, {5, true, "2倍 あと05"}, {1, true, "2倍 あと01"}, {0, false, ""}};
    for (const DoubleCase& c : doubles) {
        SCOPED_TRACE(c.do_time);
        double_gold.do_time = c.do_time;
        hud.addGold(GOLD_TYPE::SECOND);
        EXPECT_EQ(gold_time.activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(gold_text, c.text);
        }
    }

    // Auto-tap: a tap shows its time; once it has run out, a tap leaves the label as it was and
    // only the next second hides it.
    auto_tap.do_time = 61;
    hud.addGold(GOLD_TYPE::TAP, true);
    EXPECT_TRUE(tap_time.activeSelf());
    EXPECT_EQ(tap_text, "オート あと1:01");
    auto_tap.do_time = 0;
    hud.addGold(GOLD_TYPE::TAP, true);
    EXPECT_TRUE(tap_time.activeSelf());
    EXPECT_EQ(tap_text, "オート あと1:01");
    hud.addGold(GOLD_TYPE::SECOND);
    EXPECT_FALSE(tap_time.activeSelf());
}

TEST_F(HudTest, ListsMoveOnlyInTheirOwnStates) {
    startPlaying();
    Node& panel = node(onCanvas(Const::CANVAS_MENUPANEL_PATH));
    Node& shop = node(onCanvas(Const::CANVAS_MENULIST_PATH));

    CanvasController::instance->openMenuList(MENU_TYPE::MENU);  // in GAME, not MENU_MOVE
    seconds(1.0);
    EXPECT_FALSE(shop.activeSelf());
    EXPECT_EQ(panel.rect->anchored_position.y, 0.f);
    EXPECT_EQ(GameData::scene, SCENE::GAME);

    // Closing: the list stays shown while the panel slides down, and goes when the slide ends.
    run("click MenuButton/Menu1\nwait-scene MENU\nclick MenuList/TabButton/MenuClose");
    seconds(0.4);
    EXPECT_TRUE(shop.activeSelf());
    EXPECT_GT(panel.rect->anchored_position.y, 0.f);
    seconds(0.3);
    EXPECT_FALSE(shop.activeSelf());
    EXPECT_EQ(GameData::scene, SCENE::GAME);

    CanvasController::instance->closeMenuList(MENU_TYPE::MENU);  // in GAME, not MENU
    EXPECT_EQ(GameData::scene, SCENE::GAME);
    seconds(1.0);
    EXPECT_EQ(panel.rect->anchored_position.y, 0.f);
}

}  // namespace
}  // namespace ougon::test
