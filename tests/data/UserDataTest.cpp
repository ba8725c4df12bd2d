/*
 * Checks two calculations on the player's state: the income rates that calcAddGold works out from
 * the owned facilities, and the missions that updateMission shows and marks as achieved. Both read
 * static tables and records, so the fixtures refill these before a test and the tests change them
 * in place. The rates sit in fields that calcAddGold fills, so a test that changes levels for
 * income calls it again before looking at an amount, while updateMission reads levels and counters
 * itself. Amounts are in hundredths of a gold: 1880 is shown as 18.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "core/Const.h"
#include "core/GameData.h"
#include "data/Mst.h"
#include "data/UserData.h"

namespace ougon {
namespace {

// The income is built on the gold column. The column "first" has no effect here, since the records
// are made by hand and not loaded.
constexpr const char* kHeader = "no\tname\tfirst\tprice\tgold\n";

// Masters of the worked example: people with gold 1 and 8, animal with gold 2, two bases.
class PlayerState : public ::testing::Test {
protected:
    void SetUp() override {
        // This flag and the speed are process-wide and change what addGold adds, so they are set
        // before each test.
        Const::DEBUG = false;
        GameData::game_speed = 1;
        Mst::facility_mst.clear();
        Mst::facility_mst[FACILITY_TYPE::HUMAN] = Mst::parseMst("Msts/Human", std::string(kHeader) + "1\tp1\t1\t10\t1\n2\tp2\t0\t10\t8\n");
        Mst::facility_mst[FACILITY_TYPE::ANIMAL] = Mst::parseMst("Msts/Animal", std::string(kHeader) + "1\ta1\t1\t10\t2\n2\ta2\t0\t10\t3\n");
        Mst::facility_mst[FACILITY_TYPE::BASE] = Mst::parseMst("Msts/Base", std::string(kHeader) + "1\tb1\t1\t10\t0\n2\tb2\t0\t10\t0\n");
        UserData::facility_data.clear();
        // A master row gets a record at level 0 whatever its "first" column says. Animal 2 and
        // base 2 are left at 0 below, which means not owned.
        for (const auto& [kind, rows] : Mst::facility_mst) {
            for (const auto& [no, row] : rows) UserData::facility_data[kind][no] = FacilityData{no, 0};
        }
        UserData::skill_data.clear();
        for (const SKILL_TYPE s : values<SKILL_TYPE>()) UserData::skill_data[s] = SkillData{};
        UserData::gold = 0;
        level(FACILITY_TYPE::HUMAN, 1) = 5;
        level(FACILITY_TYPE::HUMAN, 2) = 1;
        level(FACILITY_TYPE::ANIMAL, 1) = 3;
        level(FACILITY_TYPE::BASE, 1) = 1;
        // Must follow the levels above, because tap_gold and second_gold are worked out in this
        // call.
        UserData::calcAddGold();
    }
    // The flag outlives the test that turns it on and would leave development mode on for a later
    // test outside this fixture.
    void TearDown() override { Const::DEBUG = false; }
    // Returns a reference, so a test can assign a level through it. For a row the masters lack, at
    // throws instead of adding a record.
    static int& level(FACILITY_TYPE kind, int no) { return UserData::facility_data.at(kind).at(no).lv; }
};

TEST_F(PlayerState, WorkedExample) {
    // The owned facilities give 940 a tap and 240 a second, and the one owned base doubles both.
    // The texts divide by 100 and drop the rest, so 480 becomes +4.
    EXPECT_EQ(UserData::tap_gold, 1880);
    EXPECT_EQ(UserData::second_gold, 480);
    EXPECT_EQ(UserData::getGoldToString(GOLD_TYPE::TAP), "18");
    EXPECT_EQ(UserData::getGoldToString(GOLD_TYPE::SECOND), "+4");
    UserData::addGold(GOLD_TYPE::TAP);
    EXPECT_EQ(UserData::gold, 1880);
    UserData::addGold(GOLD_TYPE::SECOND);
    EXPECT_EQ(UserData::gold, 1880 + 480);
    // NORMAL stands for the balance and not for a rate, so adding it changes nothing.
    UserData::addGold(GOLD_TYPE::NORMAL);
    EXPECT_EQ(UserData::gold, 1880 + 480);

    // With do_time at 1 this skill doubles the second rate without a new calcAddGold: 480 becomes
    // 960, shown as +9.
    UserData::skill_data.at(SKILL_TYPE::SKILL2).do_time = 1;
    EXPECT_EQ(UserData::getGoldToString(GOLD_TYPE::SECOND), "+9");
    UserData::addGold(GOLD_TYPE::SECOND);
    EXPECT_EQ(UserData::gold, 1880 + 480 + 960);
}

// The factor is 2 for each base above level 0: 940 times 2 with one base, times 4 with two, and
// plain 940 with none.
TEST_F(PlayerState, EachOwnedBaseDoublesOnceWhateverItsLevel) {
    level(FACILITY_TYPE::BASE, 1) = 7;
    UserData::calcAddGold();
    EXPECT_EQ(UserData::tap_gold, 1880);
    EXPECT_EQ(UserData::getGoldToString(GOLD_TYPE::TAP), "18");
    level(FACILITY_TYPE::BASE, 2) = 1;
    UserData::calcAddGold();
    EXPECT_EQ(UserData::tap_gold, 940 * 4);
    EXPECT_EQ(UserData::second_gold, 240 * 4);
    // The rates' texts follow the rates.
    EXPECT_EQ(UserData::getGoldToString(GOLD_TYPE::TAP), "37");
    EXPECT_EQ(UserData::getGoldToString(GOLD_TYPE::SECOND), "+9");
    level(FACILITY_TYPE::BASE, 1) = 0;
    level(FACILITY_TYPE::BASE, 2) = 0;
    UserData::calcAddGold();
    EXPECT_EQ(UserData::tap_gold, 940);
    EXPECT_EQ(UserData::getGoldToString(GOLD_TYPE::TAP), "9");
}

TEST_F(PlayerState, NothingOwnedEarnsNothing) {
    // Base 1 stays owned, but doubling nothing still gives nothing.
    level(FACILITY_TYPE::HUMAN, 1) = 0;
    level(FACILITY_TYPE::HUMAN, 2) = 0;
    level(FACILITY_TYPE::ANIMAL, 1) = 0;
    UserData::calcAddGold();
    EXPECT_EQ(UserData::tap_gold, 0);
    EXPECT_EQ(UserData::second_gold, 0);
    UserData::addGold(GOLD_TYPE::TAP);
    UserData::addGold(GOLD_TYPE::SECOND);
    EXPECT_EQ(UserData::gold, 0);
}

TEST_F(PlayerState, GameSpeedCountsOnlyInDevelopmentMode) {
    GameData::game_speed = 1000;
    UserData::addGold(GOLD_TYPE::TAP);
    EXPECT_EQ(UserData::gold, 1880);
    // The speed is applied as the gold is added: 1880 times 1000 goes on top of the first 1880.
    // The rate's text leaves it out and stays at 18.
    Const::DEBUG = true;
    UserData::addGold(GOLD_TYPE::TAP);
    EXPECT_EQ(UserData::gold, 1880 + 1880 * 1000);
    EXPECT_EQ(UserData::getGoldToString(GOLD_TYPE::TAP), "18");
}

TEST_F(PlayerState, BalanceTextDropsFractionsOfAGold) {
    struct Case { int gold; const char* text; };
    // 99 hundredths are less than one gold. 123456 are 1234 whole gold, shown in thousands with
    // three decimals and the letter A.
    for (const Case c : {Case{99, "0"}, {150, "1"}, {123456, "1.234A"}}) {
        UserData::gold = c.gold;
        EXPECT_EQ(UserData::getGoldToString(GOLD_TYPE::NORMAL), c.text);
    }
}

// Missions over the same facilities; rows given as text so the order of the table is visible.
class MissionWalk : public PlayerState {
protected:
    // The type column picks what is measured: 1 taps, 2 chests, and 3, 4 and 5 the level of the
    // person, animal or base whose number is in term. The goal is num, and a parent_no of 0 means
    // no parent. Flags and both counters start afresh, while facility levels stay as they are.
    void useMissions(const std::string& rows) {
        Mst::mission_mst = Mst::parseMissionMst("Msts/mission", "no\ttitle\ttype\tterm\tnum\tgold\tparent_no\n" + rows);
        UserData::mission_data.clear();
        for (const auto& [no, row] : Mst::mission_mst) UserData::mission_data[no] = MissionData{no};
        UserData::tap_count = 0;
        UserData::treasure_count = 0;
    }
    static const MissionData& mission(int no) { return UserData::mission_data.at(no); }
};

TEST_F(MissionWalk, ATapMissionIsShownAtOnceAndAchievedAtItsCount) {
    useMissions("1\t100回\t1\t0\t100\t1\t0\n");
    // One short of the goal shows the mission without achieving it; exactly 100 is enough.
    UserData::tap_count = 99;
    UserData::updateMission();
    EXPECT_TRUE(mission(1).display_flag);
    EXPECT_FALSE(mission(1).achieve_flag);
    UserData::tap_count = 100;
    UserData::updateMission();
    EXPECT_TRUE(mission(1).achieve_flag);
}

TEST_F(MissionWalk, AChildAfterItsParentUnfoldsInTheSameWalk) {
    useMissions("1\ttap\t1\t0\t100\t1\t0\n2\tp2\t3\t2\t10\t1\t1\n");
    // The child's own goal is met from the start, so only its parent keeps it hidden in the first
    // walk.
    level(FACILITY_TYPE::HUMAN, 2) = 10;
    UserData::updateMission();
    EXPECT_FALSE(mission(2).display_flag);
    UserData::tap_count = 100;
    // Row 1 is reached first and becomes achieved, so its child in row 2 finds the parent ready
    // and is shown and achieved in one go.
    UserData::updateMission();
    EXPECT_TRUE(mission(1).achieve_flag);
    EXPECT_TRUE(mission(2).display_flag);
    EXPECT_TRUE(mission(2).achieve_flag);
}

// The parent is found whether it is the row just before or further up the table.
TEST_F(MissionWalk, AParentFurtherUpUnfoldsItsChildInTheSameWalk) {
    useMissions("1\ttap\t1\t0\t100\t1\t0\n5\tchest\t2\t0\t1000\t1\t0\n2\tp2\t3\t2\t10\t1\t1\n"
                "3\tp2\t3\t2\t50\t1\t5\n");
    // Level 50 also meets the goal of mission 3, so what hides that one is its parent 5, which has
    // 0 of 1000 chests.
    level(FACILITY_TYPE::HUMAN, 2) = 50;
    UserData::tap_count = 100;
    UserData::updateMission();
    EXPECT_TRUE(mission(2).display_flag);
    EXPECT_TRUE(mission(2).achieve_flag);
    EXPECT_FALSE(mission(3).display_flag) << "its parent, the chest mission, is not achieved";
}

TEST_F(MissionWalk, AChildBeforeItsParentShowsOneWalkLater) {
    useMissions("2\tp2\t3\t2\t10\t1\t1\n1\ttap\t1\t0\t100\t1\t0\n");
    UserData::tap_count = 100;
    // Row 2 is passed before row 1 is achieved, and the walk does not go back. The second walk
    // shows it, but person 2 at level 1 is short of the goal of 10.
    UserData::updateMission();
    EXPECT_TRUE(mission(1).achieve_flag);
    EXPECT_FALSE(mission(2).display_flag);
    UserData::updateMission();
    EXPECT_TRUE(mission(2).display_flag);
    EXPECT_FALSE(mission(2).achieve_flag);
}

TEST_F(MissionWalk, EveryGoalKindAndAnUnknownOne) {
    // Type 6 in the last row is no known goal kind. The mission is shown, having no parent, but is
    // not achieved even though its num is 0.
    useMissions("1\tchest\t2\t0\t3\t1\t0\n2\tanimal\t4\t1\t3\t1\t0\n3\tbase\t5\t2\t1\t1\t0\n4\t?\t6\t0\t0\t1\t0\n");
    // One short of the goal of 3, just as base 2 at level 0 is one short of its goal of 1.
    UserData::treasure_count = 2;
    UserData::updateMission();
    EXPECT_FALSE(mission(1).achieve_flag);
    EXPECT_TRUE(mission(2).achieve_flag);   // animal 1 is at level 3
    EXPECT_FALSE(mission(3).achieve_flag);
    UserData::treasure_count = 3;
    level(FACILITY_TYPE::BASE, 2) = 1;
    UserData::updateMission();
    EXPECT_TRUE(mission(1).achieve_flag);
    EXPECT_TRUE(mission(3).achieve_flag);
    EXPECT_TRUE(mission(4).display_flag);
    EXPECT_FALSE(mission(4).achieve_flag);
}

TEST_F(MissionWalk, AchievementIsPermanentAndLevelJumpsCount) {
    useMissions("1\tlv10\t3\t1\t10\t1\t0\n");
    level(FACILITY_TYPE::HUMAN, 1) = 8;
    UserData::updateMission();
    EXPECT_FALSE(mission(1).achieve_flag);
    // The level goes from 8 to 18 without ever being 10, so the goal has to be compared as "at
    // least" and not as "equal".
    level(FACILITY_TYPE::HUMAN, 1) = 18;
    UserData::updateMission();
    EXPECT_TRUE(mission(1).achieve_flag);
    // Far below the goal again: a walk sets the flag but does not take it back.
    level(FACILITY_TYPE::HUMAN, 1) = 0;
    UserData::updateMission();
    EXPECT_TRUE(mission(1).achieve_flag);
}

// The walk is skipped while nothing it reads has changed since a walk that changed nothing; any
// change of what it reads, made in place or by replacing a table, is still seen at the next walk.
TEST_F(MissionWalk, AChangeAfterASettledWalkIsSeenByTheNextOne) {
    const std::string rows = "1\ttap\t1\t0\t100\t1\t0\n2\tchest\t2\t0\t1\t1\t0\n3\tlv10\t3\t1\t10\t1\t0\n"
                             "4\tchild\t6\t0\t0\t1\t1\n";
    // Here make alters one thing the walk reads, and seen tells after a single walk whether that
    // was noticed.
    struct Case {
        const char* change;
        std::function<void()> make;
        std::function<bool()> seen;
    };
    // Mission 4 is a child of mission 1 with an unknown goal kind, so it can be shown but not
    // achieved. The first row uses it to check that one changed counter also unfolds a child.
    const Case cases[] = {
        {"the tap count reaches the goal", [] { UserData::tap_count = 100; },
         [] { return mission(1).achieve_flag && mission(4).display_flag; }},
        {"a chest", [] { UserData::treasure_count = 1; }, [] { return mission(2).achieve_flag; }},
        {"a level", [] { level(FACILITY_TYPE::HUMAN, 1) = 10; }, [] { return mission(3).achieve_flag; }},
        {"a record reset in place", [] { UserData::mission_data.at(1) = MissionData{1}; },
         [] { return mission(1).display_flag; }},
        {"the table replaced by one with a lower goal",
         [] {
             // The records stay while the table changes. The new goal is 0 and so is the tap
             // count, so the mission is achieved with no counter moving, and only the table itself
             // can give the change away.
             Mst::mission_mst = Mst::parseMissionMst(
                 "Msts/mission", "no\ttitle\ttype\tterm\tnum\tgold\tparent_no\n1\ttap\t1\t0\t0\t1\t0\n");
         },
         [] { return mission(1).achieve_flag; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Rows do not build on each other: this renews table, records and counters, and the next
        // line takes back the level 10 that one row sets.
        useMissions(rows);
        level(FACILITY_TYPE::HUMAN, 1) = 5;
        // The first walk shows missions 1 to 3, which is itself a change, so a second one is
        // needed before the state is settled.
        UserData::updateMission();
        UserData::updateMission();  // changed nothing: the next walks may be skipped
        ASSERT_TRUE(mission(1).display_flag);
        ASSERT_FALSE(mission(1).achieve_flag || mission(2).achieve_flag || mission(3).achieve_flag);
        c.make();
        UserData::updateMission();
        EXPECT_TRUE(c.seen());
    }
}

}  // namespace
}  // namespace ougon
