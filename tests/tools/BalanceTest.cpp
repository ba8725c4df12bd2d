// The shipped tables played through by the standard players, and saves made before the tables
// changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "BalanceSimulation.h"
#include "base/DevLog.h"
#include "data/Mst.h"
#include "data/SaveData.h"
#include "data/SaveKeys.h"
#include "data/UserData.h"
#include "platform/Resources.h"
#include "support/TempDir.h"

namespace ougon {
namespace {

class ShippedBalance : public ::testing::Test {
protected:
    void SetUp() override {
        old_root_ = Resources::root();
        Resources::setRoot(OUGON_ASSETS_DIR);
        DevLog::setQuiet(true);
        Mst::init();
    }
    void TearDown() override {
        Resources::setRoot(old_root_);
        DevLog::setQuiet(false);
    }
    std::string old_root_;
};

int firstBoughtDay(const BalanceResult& r, FACILITY_TYPE kind, int no) {
    for (const BalanceEvent& e : r.first_owned) {
        if (e.kind == kind && e.no == no) return e.day;
    }
    return 0;
}

TEST_F(ShippedBalance, TheStandardPlayersMeetThePacingTargets) {
    // Bounds on the day every facility is owned (0: no bound) and on the day the last person comes.
    struct Target {
        int all_bought_from = 0;
        int all_bought_by = 0;
        int last_person_by = 0;
    };
    const std::map<std::string, Target> targets = {
        {"regular with videos", {45, 70, 0}},
        {"regular without videos", {0, 120, 0}},
        {"casual without videos", {0, 0, 365}},
    };
    int last_person = 0;
    for (const auto& [no, row] : Mst::facility_mst.at(FACILITY_TYPE::HUMAN)) last_person = std::max(last_person, no);
    for (const BalancePlayer& player : BalancePlayer::standard()) {
        SCOPED_TRACE(player.name);
        const BalanceResult r = BalanceSimulation::run(player);
        if (const auto it = targets.find(player.name); it != targets.end()) {
            const Target& t = it->second;
            if (t.all_bought_by) {
                EXPECT_GT(r.all_bought_day, 0);
                EXPECT_GE(r.all_bought_day, t.all_bought_from);
                EXPECT_LE(r.all_bought_day, t.all_bought_by);
            }
            if (t.last_person_by) {
                const int day = firstBoughtDay(r, FACILITY_TYPE::HUMAN, last_person);
                EXPECT_GT(day, 0);
                EXPECT_LE(day, t.last_person_by);
            }
        }
        // After the first week no purchase is more than one day of this player's play away, and the
        // first ten minutes offer one at least every minute.
        EXPECT_LE(r.longest_wait_after_week.seconds, player.active_minutes * 60)
            << "from day " << r.longest_wait_after_week.from_day << " to day " << r.longest_wait_after_week.to_day;
        EXPECT_LE(r.longest_wait_first_ten_minutes, 60);
    }
}

TEST_F(ShippedBalance, TheMissionsGoOnAfterTheLastPurchase) {
    BalancePlayer devoted = BalancePlayer::standard().back();
    devoted.videos = VideoHabit::ALL;
    const BalanceResult r = BalanceSimulation::run(devoted);
    ASSERT_GT(r.finished_day, 0);
    int open = 0;
    for (const auto& [no, m] : UserData::mission_data) open += m.display_flag && !m.achieve_flag;
    EXPECT_GE(open, 2) << "a tap and a chest mission are still to be achieved when the shop has nothing left";
}

// One person and one animal earning 1 gold (100 units) a tap and a second, nothing else for sale.
TEST(BalancePlayerModel, EachVideoHabitIsPaidForTheVideosItWatches) {
    const std::string header = "no\tname\tfirst\tprice\tgold\n";
    Mst::facility_mst.clear();
    Mst::facility_mst[FACILITY_TYPE::HUMAN] = Mst::parseMst("Msts/Human", header + "1\tp1\t1\t1000000000\t1\n");
    Mst::facility_mst[FACILITY_TYPE::ANIMAL] = Mst::parseMst("Msts/Animal", header + "1\ta1\t1\t1000000000\t1\n");
    Mst::facility_mst[FACILITY_TYPE::BASE] = Mst::parseMst("Msts/Base", header + "1\tb1\t0\t1\t0\n");
    Mst::mission_mst = Mst::parseMissionMst("Msts/mission", "h\n7\tm\t1\t0\t1\t1\t0\n");
    // A day of 10 minutes in two sessions of 300 s; the second follows a three-hour return.
    // Every habit: 1800 taps, 2 x 1800 automatic taps, 600 s plus 2 x 180 s doubled, 10800 s away, the
    // mission's 1 gold. Chests: 2 in the first session, 3 in the second (one waits at the return).
    // All: skill 3 recharges skills 1 and 2 once their effects end, 2 x 120 s more of both.
    constexpr int kEveryHabit = 180000 + 360000 + 60000 + 36000 + 1080000 + 100;
    constexpr int kChests = 5 * 100 * 10000;
    struct Case {
        VideoHabit videos;
        int gold;
        int chests;
    };
    for (const Case c : {Case{VideoHabit::NONE, kEveryHabit, 0}, Case{VideoHabit::CHESTS, kEveryHabit + kChests, 5},
                         Case{VideoHabit::RETURNS, kEveryHabit + 1080000, 0},
                         Case{VideoHabit::ALL, kEveryHabit + kChests + 1080000 + 240000 + 24000, 5}}) {
        SCOPED_TRACE(std::string(videoHabitName(c.videos)));
        BalancePlayer player;
        player.active_minutes = 10;
        player.returns_per_day = 2;
        player.videos = c.videos;
        player.max_days = 1;
        const BalanceResult r = BalanceSimulation::run(player);
        ASSERT_EQ(r.days.size(), 1u);
        EXPECT_EQ(r.days[0].gold, c.gold);
        EXPECT_EQ(UserData::treasure_count, c.chests);
        EXPECT_EQ(r.all_bought_day, 0);
        EXPECT_EQ(r.longest_wait_first_ten_minutes, 600) << "nothing bought";
    }
}

TEST_F(ShippedBalance, ASaveFromBeforeKeepsItsLevelsGoldAndMissions) {
    test::TempDir dir;
    SaveData::SetLocation(dir.path().string(), "Co.Game.savedata.json");
    SaveData::SetString(SaveKeys::gold, "98765432109876543210");
    SaveData::SetString(SaveKeys::facility(FACILITY_TYPE::HUMAN, 4), R"({"no":4,"lv":37})");
    SaveData::SetString(SaveKeys::facility(FACILITY_TYPE::BASE, 4), R"({"no":4,"lv":1})");
    SaveData::SetString(SaveKeys::mission(9), R"({"no":9,"display_flag":true,"achieve_flag":true,"reward_flag":true})");
    SaveData::Save();
    SaveData::SetLocation(dir.path().string(), "Co.Game.savedata.json");
    UserData::load();
    EXPECT_EQ(UserData::gold, *BigInt::parse("98765432109876543210"));
    EXPECT_EQ(UserData::facility_data.at(FACILITY_TYPE::HUMAN).at(4).lv, 37);
    EXPECT_EQ(UserData::facility_data.at(FACILITY_TYPE::BASE).at(4).lv, 1);
    EXPECT_TRUE(UserData::mission_data.at(9).reward_flag);
    // Missions the save never saw start fresh and follow their parents.
    for (const auto& [no, row] : Mst::mission_mst) {
        if (!SaveData::ContainsKey(SaveKeys::mission(no))) {
            EXPECT_FALSE(UserData::mission_data.at(no).achieve_flag) << no;
        }
    }
    UserData::updateMission();
    for (const auto& [no, row] : Mst::mission_mst) {
        if (row.parent_no == 9) {
            EXPECT_TRUE(UserData::mission_data.at(no).display_flag) << no;
        }
    }
    SaveData::SetLocation({}, {});
}

}  // namespace
}  // namespace ougon
