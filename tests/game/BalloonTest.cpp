// The speech balloon: frozen on the title, its first message once the title plate has gone, over
// the head of someone on the field, then 5 s shown and 10 s of waiting, in every state past the
// title; and wherever it stands it covers nothing of the HUD.
#include "game/GameTestSupport.h"

#include "platform/EventSystem.h"

#include <cmath>

namespace ougon::test {
namespace {

using BalloonTest = GameTest;

const std::string kBalloon = onCanvas(Const::CANVAS_ROOT_PATH) + "/Balloon";

TEST_F(BalloonTest, TheFirstMessageComesOnceTheTitleHasGoneAndReturnsEveryFifteenSeconds) {
    start("GameScene");
    run("wait-scene TITLE");
    seconds(2);
    Node& balloon = node(kBalloon);
    const std::string& text = node(kBalloon + "/Text").label->text;
    EXPECT_EQ(balloon.group->alpha, 0.f);
    EXPECT_EQ(text, "");

    // Not through the title plate while it leaves (1.25 s after the touch).
    run("press 375 700");
    ASSERT_EQ(GameData::scene, SCENE::MENU_MOVE);
    const double touched = runner->gameTime();
    run("release 375 700");
    const auto at = [&](double t) { seconds(touched + t - runner->gameTime()); };
    at(1.2);
    EXPECT_EQ(text, "");
    EXPECT_EQ(balloon.group->alpha, 0.f);
    ASSERT_TRUE(waitUntil([] { return !node(onCanvas(Const::CANVAS_TITLEPANEL_PATH)).activeSelf(); }, 0.2));
    const double gone = runner->gameTime() - touched;
    frames(1);
    EXPECT_NE(text, "");

    // Its tail points at a person or animal standing under it.
    const Rect r = EventSystem::screenRect(balloon);
    const Vec2 tip{r.x + r.w * 0.5f, r.y + r.h};
    bool pointed = false;
    for (const auto& facility : node("FacilityManager").children()) {
        const Rect f = EventSystem::screenRect(*facility);
        pointed = pointed || (tip.x > f.x && tip.x < f.x + f.w && std::abs(tip.y - f.y) < 4.f);
    }
    EXPECT_TRUE(pointed) << "tail at " << tip.x << "," << tip.y;

    at(gone + 1.1);
    EXPECT_NEAR(balloon.group->alpha, 1.f, 0.01f);

    // A list open meanwhile does not stop it.
    run("click MenuButton/Menu2\nwait-scene MENU");
    at(gone + 4.9);
    EXPECT_NEAR(balloon.group->alpha, 1.f, 0.01f);
    at(gone + 6.1);
    EXPECT_NEAR(balloon.group->alpha, 0.f, 0.01f);
    at(gone + 14.9);
    EXPECT_NEAR(balloon.group->alpha, 0.f, 0.01f);
    at(gone + 16.1);
    EXPECT_NEAR(balloon.group->alpha, 1.f, 0.01f);
    EXPECT_EQ(GameData::scene, SCENE::MENU);
}

// Its place on the screen, whether or not a message is showing: in play nothing else stands
// there; with a list open it is not drawn at all rather than under the lifted gold block.
TEST_F(BalloonTest, ItCoversNothingInPlayOrWithAnyListOpen) {
    struct Case {
        const char* state;
        const char* open;   // the menu button, if any
        const char* close;  // the list's close button
    };
    const Case cases[] = {
        {"play", nullptr, nullptr},
        {"shop", "Menu1", "MenuList/TabButton/MenuClose"},
        {"missions", "Menu2", "MissionList/TabButton/MenuClose"},
        {"options", "Menu3", "Option/TabButton/MenuClose"},
    };
    const std::string hud[] = {
        onCanvas(Const::CANVAS_GOLD_PATH) + "/GoldPlate", onCanvas(Const::CANVAS_GOLD_PATH) + "/SecondGold",
        "Canvas/SafeArea/TapPanel/GoldSkillTime",         "Canvas/SafeArea/TapPanel/TapSkillTime",
        onCanvas(Const::CANVAS_MENUBUTTON_PATH),          onCanvas(Const::CANVAS_MENULIST_PATH),
        onCanvas(Const::CANVAS_MISSIONLIST_PATH),         onCanvas(Const::CANVAS_OPTION_PATH),
    };
    const Rect screen{0.f, 0.f, 750.f, 1334.f};
    startPlaying();
    // Both skill times shown, the tallest the gold block gets.
    UserData::skill_data[SKILL_TYPE::SKILL1].do_time = 100;
    UserData::skill_data[SKILL_TYPE::SKILL2].do_time = 100;
    seconds(1.1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        if (c.open) run(std::string("click MenuButton/") + c.open + "\nwait-scene MENU");
        const Rect balloon = EventSystem::screenRect(node(kBalloon));
        const bool drawn = node(kBalloon).image->enabled && node(kBalloon + "/Text").activeInHierarchy() &&
                           balloon.overlaps(screen);
        EXPECT_EQ(drawn, !c.open) << "shown in play, out of sight with a list open";
        if (drawn) {
            for (const std::string& path : hud) {
                const Node& other = node(path);
                if (other.activeInHierarchy()) {
                    EXPECT_FALSE(balloon.overlaps(EventSystem::screenRect(other))) << path;
                }
            }
        }
        if (c.close) run(std::string("click ") + c.close + "\nwait-scene GAME");
    }
}

}  // namespace
}  // namespace ougon::test
