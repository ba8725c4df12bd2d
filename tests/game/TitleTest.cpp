// The title over the game scene: it waits for the feed panel, ends on the first touch only, and
// brings in the gold block and the menu bar while nothing counts before it.
#include "game/GameTestSupport.h"

#include "data/UserData.h"
#include "screens/MenuController.h"

namespace ougon::test {
namespace {

using TitleTest = GameTest;

TEST_F(TitleTest, OnlyATouchInTheTitleStateEndsTheTitle) {
    start("GameScene");
    seconds(0.5);
    run("tap 375 700");  // the feed panel is still fading: the state is LOGO
    EXPECT_EQ(GameData::scene, SCENE::LOGO);
    run("wait-scene TITLE 3");
    EXPECT_NEAR(runner->gameTime(), 2.0, 0.05);
    EXPECT_FALSE(node(onCanvas(Const::CANVAS_FEEDPANEL_PATH)).activeSelf());
    EXPECT_TRUE(node(onCanvas(Const::CANVAS_TITLEPANEL_PATH)).activeSelf());
    EXPECT_EQ(timesPlayed("Sounds/SE0"), 0);

    // Nothing of play counts on the title: no play time, no gold, no automatic taps, and neither
    // the skills' effects nor their recharges run down.
    SkillData& auto_tap = UserData::skill_data[SKILL_TYPE::SKILL1];
    SkillData& double_gold = UserData::skill_data[SKILL_TYPE::SKILL2];
    auto_tap = SkillData{1, 100, 500};
    double_gold = SkillData{1, 100, 500};
    const BigInt gold = UserData::gold;
    seconds(3);
    EXPECT_EQ(GameData::scene, SCENE::TITLE);
    EXPECT_EQ(UserData::play_time, 0);
    EXPECT_EQ(UserData::gold, gold);
    for (const SkillData* skill : {&auto_tap, &double_gold}) {
        EXPECT_EQ(skill->do_time, 100);
        EXPECT_EQ(skill->reset_time, 500);
    }
    EXPECT_EQ(node(onCanvas(Const::CANVAS_GOLD_PATH)).group->alpha, 0.f);

    run("tap 375 700");
    EXPECT_EQ(GameData::scene, SCENE::MENU_MOVE);
    EXPECT_EQ(timesPlayed("Sounds/SE0"), 1);
    run("tap 375 700");  // the title is already leaving
    EXPECT_EQ(timesPlayed("Sounds/SE0"), 1);
    MenuController::instance->closeMenuPanel(MENU_TYPE::MENU);  // the bar is not ready yet
    EXPECT_EQ(timesPlayed("Sounds/SE2"), 0);
    EXPECT_EQ(GameData::scene, SCENE::MENU_MOVE);

    seconds(1.1);
    EXPECT_EQ(GameData::scene, SCENE::MENU_MOVE);
    seconds(0.2);
    EXPECT_EQ(GameData::scene, SCENE::GAME);
    EXPECT_FALSE(node(onCanvas(Const::CANVAS_TITLEPANEL_PATH)).activeSelf());
    Node& bar = node(onCanvas(Const::CANVAS_MENUBUTTON_PATH));
    EXPECT_NEAR(bar.rect->anchored_position.y, 0.f, 0.01f);
    EXPECT_NEAR(bar.group->alpha, 1.f, 0.01f);
    EXPECT_NEAR(node(onCanvas(Const::CANVAS_GOLD_PATH)).group->alpha, 1.f, 0.01f);
    EXPECT_FALSE(node(onCanvas(Const::CANVAS_MENULIST_PATH)).activeSelf());
    EXPECT_EQ(GameData::menu_type, MENU_TYPE::NONE);
}

}  // namespace
}  // namespace ougon::test
