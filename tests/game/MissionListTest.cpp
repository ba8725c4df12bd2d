// The mission list through the running game: progress and rewards in the rows, the three button
// states, paying a reward, received rows at the bottom, and when the list is refreshed.
#include "game/ShopTestSupport.h"

#include "screens/MissionController.h"

namespace ougon::test {
namespace {

class MissionListTest : public ShopGameTest {
protected:
    static std::string rowPath(int no) { return kMissions + "/ScrollView/MissionContent/Mission" + std::to_string(no); }
    struct MissionView {
        bool shown, finish, button_on;
        std::string title, button;
    };
    MissionView mission(int no) const {
        const auto nodes = dumpByPath();
        const std::string p = rowPath(no);
        return {node(p).activeSelf(), node(p + "/Finish").activeSelf(), nodes.at(p + "/Button")["interactable"],
                nodes.at(p + "/TitleBg/Title")["text"], nodes.at(p + "/Button/Text")["text"]};
    }
    // Mission numbers of the shown rows, top to bottom.
    static std::vector<int> shownOrder() {
        std::vector<int> out;
        for (const auto& c : node(kMissions + "/ScrollView/MissionContent").children())
            if (c->activeSelf()) out.push_back(std::stoi(c->name.substr(std::string("Mission").size())));
        return out;
    }
    static Color buttonColor(int no) { return MissionController::instance->nodeData(no).button_obj->image->color; }
};

TEST_F(MissionListTest, AnAchievedMissionPaysItsRewardAndMovesToTheBottom) {
    playWith([] {
        setLevel(FACILITY_TYPE::ANIMAL, 1, 0);  // no gold by the second: the balance moves only by rewards
        UserData::tap_count = 99;
        UserData::treasure_count = 1;
    });
    openMissions();
    // Mission 1 (100 taps, 20 gold) is one tap short; mission 10 (one chest, 500 gold) is achieved.
    MissionView taps = mission(1);
    EXPECT_TRUE(taps.shown);
    EXPECT_EQ(taps.title, "画面を100回タップする(99/100)\n[報酬]+20");
    EXPECT_EQ(taps.button, "条件\n未達成");
    EXPECT_FALSE(taps.button_on);
    EXPECT_EQ(buttonColor(1), Color::grey());
    EXPECT_FALSE(taps.finish);
    EXPECT_EQ(mission(10).title, "宝箱を1回開ける(1/1)\n[報酬]+500");
    EXPECT_EQ(mission(10).button, "<color=#ffd700>報酬\nゲット！</color>");
    EXPECT_TRUE(mission(10).button_on);
    EXPECT_EQ(buttonColor(10), Color::white());
    EXPECT_FALSE(mission(2).shown);  // waits for mission 1
    EXPECT_EQ(mission(19).title, "見習い鉱夫をLv10にする(1/10)\n[報酬]+31");

    // Achieved while the list is open: the row keeps its old look until the list is shown again.
    UserData::tap_count = 100;
    frames(2);
    ASSERT_TRUE(UserData::mission_data.at(1).achieve_flag);
    EXPECT_EQ(mission(1).button, "条件\n未達成");
    closeList("MissionList");
    openMissions();
    taps = mission(1);
    EXPECT_EQ(taps.title, "画面を100回タップする(100/100)\n[報酬]+20");
    EXPECT_EQ(taps.button, "<color=#ffd700>報酬\nゲット！</color>");
    EXPECT_TRUE(taps.button_on);

    // Receive mission 10 first, then mission 1: both go below the others, in master order.
    const long coins = timesPlayed("Sounds/SE6");
    BigInt expected = UserData::gold;
    run("click MissionContent/Mission10/Button");
    expected += Mst::mission_mst.at(10).gold;
    EXPECT_EQ(UserData::gold, expected);
    run("click MissionContent/Mission1/Button");
    expected += Mst::mission_mst.at(1).gold;
    EXPECT_EQ(UserData::gold, expected);
    EXPECT_EQ(timesPlayed("Sounds/SE6"), coins + 2);

    for (const int no : {1, 10}) {
        SCOPED_TRACE(no);
        const MissionView received = mission(no);
        EXPECT_EQ(received.button, "受取済");
        EXPECT_FALSE(received.button_on);
        EXPECT_TRUE(received.finish);
        EXPECT_TRUE(UserData::mission_data.at(no).reward_flag);
        EXPECT_EQ(buttonColor(no), Color::grey());
    }
    const std::vector<int> order = shownOrder();
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[order.size() - 2], 1);
    EXPECT_EQ(order.back(), 10);
    EXPECT_EQ(order.front(), 2);  // the next tap mission, not yet received, leads the list
    EXPECT_EQ(mission(2).title, "画面を500回タップする(100/500)\n[報酬]+300");

    // A second reward is not paid: the button is off, and a mission not achieved pays nothing.
    node(kMissions + "/ScrollView").scroll->setVerticalNormalizedPosition(0.f);
    frames(1);
    run("click MissionContent/Mission1/Button");
    MissionController::instance->receiveReward(2);
    EXPECT_EQ(UserData::gold, expected);
    EXPECT_EQ(timesPlayed("Sounds/SE6"), coins + 2);
    EXPECT_FALSE(UserData::mission_data.at(2).reward_flag);
}

TEST_F(MissionListTest, AMissionOfAnUnknownKindShowsNoProgressAndIsNeverAchieved) {
    TempDir assets;
    Options o = options("GameScene");
    o.assets_dir = assetsWithMasters(assets, {{"mission.tsv",
                                               "no\ttitle\ttype\tterm\tnum\tgold\tparent_no\n"
                                               "1\t謎のミッション\t6\t0\t3\t1234\t0\n"
                                               "2\t拠点2を手に入れる\t5\t2\t1\t10\t0\n"}});
    prepareSave([] {});
    start(o);
    run("wait-scene TITLE\ntap 375 700\nwait-scene GAME\n");
    openMissions();
    EXPECT_EQ(mission(1).title, "謎のミッション(0/3)\n[報酬]+1.234A");
    EXPECT_EQ(mission(1).button, "条件\n未達成");
    EXPECT_EQ(mission(2).title, "拠点2を手に入れる(0/1)\n[報酬]+10");
    EXPECT_FALSE(UserData::mission_data.at(1).achieve_flag);
}

}  // namespace
}  // namespace ougon::test
