// The three lists of the menu bar: a press slides the bar away and the list in, passing through
// MENU_MOVE to MENU; the close button brings everything back to GAME. Touches do nothing meanwhile.
#include "game/GameTestSupport.h"

#include <functional>

#include "data/UserData.h"
#include "screens/MenuController.h"
#include "services/DialogManager.h"

namespace ougon::test {
namespace {

using MenuListTest = GameTest;

TEST_F(MenuListTest, EachListOpensAndClosesThroughMenuMove) {
    struct Case {
        const char* button;
        const char* list;
        MENU_TYPE type;
    };
    const Case cases[] = {
        {"Menu1", "MenuList", MENU_TYPE::MENU},
        {"Menu2", "MissionList", MENU_TYPE::MISSION},
        {"Menu3", "Option", MENU_TYPE::OPTION},
    };
    startPlaying();
    Node& bar = node(onCanvas(Const::CANVAS_MENUBUTTON_PATH));
    Node& panel = node(onCanvas(Const::CANVAS_MENUPANEL_PATH));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        Node& list = node(onCanvas(Const::CANVAS_MENUPANEL_PATH) + "/" + std::string(c.list));
        const long whooshes = timesPlayed("Sounds/SE2");
        EXPECT_FALSE(list.activeSelf());

        run(std::string("click MenuButton/") + c.button);
        EXPECT_EQ(GameData::scene, SCENE::MENU_MOVE);
        EXPECT_EQ(GameData::menu_type, MENU_TYPE::NONE);
        EXPECT_TRUE(list.activeSelf());
        EXPECT_EQ(timesPlayed("Sounds/SE2"), whooshes + 1);
        run(std::string("click MenuButton/") + c.button);  // a second press while it moves
        EXPECT_EQ(timesPlayed("Sounds/SE2"), whooshes + 1);

        seconds(0.7);
        EXPECT_EQ(GameData::scene, SCENE::MENU);
        EXPECT_EQ(GameData::menu_type, c.type);
        EXPECT_NEAR(panel.rect->anchored_position.y, 700.f, 0.01f);
        EXPECT_NEAR(list.group->alpha, 1.f, 0.01f);
        EXPECT_NEAR(bar.rect->anchored_position.y, -100.f, 0.01f);
        EXPECT_NEAR(bar.group->alpha, 0.f, 0.01f);

        const int taps = UserData::tap_count;
        run("tap 375 200");  // the field above the open list
        EXPECT_EQ(UserData::tap_count, taps);

        run(std::string("click ") + c.list + "/TabButton/MenuClose");
        EXPECT_EQ(GameData::scene, SCENE::MENU_MOVE);
        run(std::string("click ") + c.list + "/TabButton/MenuClose");  // ignored while sliding
        seconds(0.7);
        EXPECT_EQ(GameData::scene, SCENE::GAME);
        EXPECT_EQ(GameData::menu_type, MENU_TYPE::NONE);
        EXPECT_FALSE(list.activeSelf());
        EXPECT_NEAR(panel.rect->anchored_position.y, 0.f, 0.01f);
        EXPECT_NEAR(bar.rect->anchored_position.y, 0.f, 0.01f);
        EXPECT_NEAR(bar.group->alpha, 1.f, 0.01f);
    }
}


// Outside play a menu button only writes its log line, and the bar comes back only from MENU_MOVE.
TEST_F(MenuListTest, OutsidePlayTheBarStaysAndNoListOpens) {
    struct Case {
        const char* state;
        std::function<void()> reach;
        SCENE scene;
        float bar_y, bar_alpha;  // where the bar rests in that state
    };
    const Case cases[] = {
        {"title", [this] { start("GameScene"); run("wait-scene TITLE"); }, SCENE::TITLE, -100.f, 0.f},
        {"dialog",
         [this] {
             startPlaying();
             DialogManager::instance->openDialog(DIALOG_TYPE::NORMAL, "テスト");
         },
         SCENE::DIALOG, 0.f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        c.reach();
        ASSERT_EQ(GameData::scene, c.scene);
        Node& bar = node(onCanvas(Const::CANVAS_MENUBUTTON_PATH));
        const long whooshes = timesPlayed("Sounds/SE2");
        MenuController::instance->closeMenuPanel(MENU_TYPE::MISSION);
        MenuController::instance->openMenuPanel();
        seconds(1.0);
        EXPECT_EQ(GameData::scene, c.scene);
        EXPECT_EQ(GameData::menu_type, MENU_TYPE::NONE);
        EXPECT_EQ(timesPlayed("Sounds/SE2"), whooshes);
        EXPECT_FALSE(node(onCanvas(Const::CANVAS_MISSIONLIST_PATH)).activeSelf());
        EXPECT_EQ(bar.rect->anchored_position.y, c.bar_y);
        EXPECT_EQ(bar.group->alpha, c.bar_alpha);
    }
}

}  // namespace
}  // namespace ougon::test
