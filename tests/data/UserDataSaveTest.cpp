/*
 * Exercises the player's record against a save file in a temporary directory: what load takes when
 * nothing is stored, what save writes, and what survives a round trip. The record lives in static
 * fields of UserData and the masters in static tables of Mst, so the fixture fills the tables
 * before it loads, because their rows decide which facilities and missions get a record. A test
 * then changes fields, saves, and either decodes the file or restarts and looks at the fields
 * again. The clock is set by hand, since the save stamp and the default end date come from it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>

#include "base/Clock.h"
#include "base/DevLog.h"
#include "core/Const.h"
#include "data/DateTicks.h"
#include "data/Mst.h"
#include "data/RecordJson.h"
#include "data/SaveData.h"
#include "data/SaveKeys.h"
#include "data/TimeZone.h"
#include "data/UserData.h"
#include "support/TempDir.h"

namespace ougon {
namespace {

// Tab-separated columns of a facility table. The column "first" gives the level a row starts at
// when nothing is stored: 1 for p1, 0 for p2.
constexpr const char* kHeader = "no\tname\tfirst\tprice\tgold\n";
// Midnight UTC, as sys_days counts in system time. The expected texts of end_date and save_time
// depend on this moment.
const Clock::TimePoint k2020 = std::chrono::sys_days{std::chrono::year{2020} / 1 / 1};

using test::TimeZone;

// The temporary directory is a member, so each test gets its own and loads nothing that another
// test saved.
class PlayerSave : public ::testing::Test {
protected:
    void SetUp() override {
        // Animal numbers jump from 1 to 12 and mission 7 stands above mission 2, so mixing up
        // number and position, or sorting by number, shows in the expected keys.
        Mst::facility_mst.clear();
        Mst::facility_mst[FACILITY_TYPE::HUMAN] = Mst::parseMst("Msts/Human", std::string(kHeader) + "1\tp1\t1\t1\t1\n2\tp2\t0\t1\t1\n");
        Mst::facility_mst[FACILITY_TYPE::ANIMAL] = Mst::parseMst("Msts/Animal", std::string(kHeader) + "1\ta1\t1\t1\t1\n12\ta12\t0\t1\t1\n");
        Mst::facility_mst[FACILITY_TYPE::BASE] = Mst::parseMst("Msts/Base", std::string(kHeader) + "3\tb3\t0\t1\t0\n");
        Mst::mission_mst = Mst::parseMissionMst("Msts/mission", "h\n7\tm\t1\t0\t1\t1\t0\n2\tm\t1\t0\t5\t1\t7\n");
        // Must come before restart, because a first load takes the current time as end_date.
        Clock::setManual(k2020);
        restart();
    }
    // Clock and save location are process-wide. TearDown runs before the members are destroyed, so
    // the location changes while the directory still exists.
    void TearDown() override {
        Clock::reset();
        SaveData::SetLocation({}, {});
    }
    // As at the next start of the game: a new store over the same file, then the record.
    void restart() {
        // Moving the store leaves the UserData fields as they were; it is the load after it that
        // replaces them.
        SaveData::SetLocation(dir.path().string(), "Co.Game.savedata.json");
        UserData::load();
    }
    // Decodes the file itself, past the store in memory, so a value that was set but not written
    // is not seen.
    SaveMap onDisk() const { return SaveFile::decode(test::readFile(dir.file("Co.Game.savedata.json"))); }

    test::TempDir dir;
};

// The directory is empty, so the load in SetUp found no stored key and the values checked here are
// defaults.
TEST_F(PlayerSave, FirstStartTakesTheDefaults) {
    EXPECT_EQ(UserData::firebase_key, "");
    EXPECT_EQ(UserData::play_time, 0);
    EXPECT_EQ(UserData::gold, 0);
    EXPECT_EQ(UserData::facility_data.at(FACILITY_TYPE::HUMAN).at(1).lv, 1);
    EXPECT_EQ(UserData::facility_data.at(FACILITY_TYPE::HUMAN).at(2).lv, 0);
    EXPECT_EQ(UserData::facility_data.at(FACILITY_TYPE::ANIMAL).at(12).no, 12);
    EXPECT_EQ(UserData::facility_data.at(FACILITY_TYPE::BASE).at(3).lv, 0);
    ASSERT_EQ(UserData::mission_data.size(), 2u);
    // The mission records keep the order of the table's rows: 7 comes first although 2 is smaller.
    EXPECT_EQ(UserData::mission_data.begin()->first, 7);
    EXPECT_FALSE(UserData::mission_data.at(2).display_flag);
    // The time is drawn from a range, so only its bounds can be checked.
    EXPECT_GE(UserData::treasure_appear_time, 90.f);
    EXPECT_LE(UserData::treasure_appear_time, 180.f);
    EXPECT_EQ(UserData::skill_data.size(), 3u);
    EXPECT_EQ(UserData::skill_data.at(SKILL_TYPE::SKILL3).reset_time, 0);
    EXPECT_EQ(UserData::bgm_volume, 1.f);
    EXPECT_EQ(UserData::se_volume, 1.f);
    EXPECT_EQ(UserData::end_date, k2020);
}

// Facilities go by kind and then by master row, missions by master row, with the plain fields
// around them. A composite key is a fixed word joined to the kind, number or skill, as in
// facility, ANIMAL, _ and 12.
TEST_F(PlayerSave, KeysInTheirOrderWithCompositeNames) {
    UserData::save();
    std::vector<std::string> keys;
    for (const auto& [key, value] : onDisk()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "firebase_key", "play_time", "gold", "facilityHUMAN_1", "facilityHUMAN_2", "facilityANIMAL_1",
                        "facilityANIMAL_12", "facilityBASE_3", "mission7", "mission2", "treasure_appear_time",
                        "tap_count", "treasure_count", "skillSKILL1", "skillSKILL2", "skillSKILL3", "bgm_volume",
                        "se_volume", "language", "end_date", "save_time"}));
    // Compared as exact text, so the order of the fields and the absence of spaces are part of the
    // format.
    EXPECT_EQ(onDisk().at("facilityANIMAL_12"), R"({"no":12,"lv":0})");
    EXPECT_EQ(onDisk().at("mission7"), R"({"no":7,"display_flag":false,"achieve_flag":false,"reward_flag":false})");
    EXPECT_EQ(onDisk().at("skillSKILL3"), R"({"count":0,"do_time":0,"reset_time":0})");
}

TEST_F(PlayerSave, SaveThenLoadRestoresEveryField) {
    UserData::firebase_key = "-Nabc";
    UserData::play_time = 4242;
    // Thirty digits, where a signed 64-bit integer ends at nineteen, so a detour through a
    // built-in integer would lose the value.
    UserData::gold = *BigInt::parse("123456789012345678901234567890");
    UserData::facility_data.at(FACILITY_TYPE::ANIMAL).at(12).lv = 37;
    UserData::mission_data.at(2) = MissionData{2, true, true, false};
    UserData::treasure_appear_time = 123.456789f;
    UserData::tap_count = 100000;
    UserData::treasure_count = 12;
    UserData::skill_data.at(SKILL_TYPE::SKILL2) = SkillData{2, 17, 345};
    UserData::bgm_volume = 0.25f;
    UserData::se_volume = 0.f;
    Clock::advanceManual(90);
    UserData::save();
    const auto saved_at = UserData::end_date;
    EXPECT_EQ(saved_at, k2020 + std::chrono::seconds(90));

    // Two of the saved fields are spoiled in memory, so finding them right after the restart shows
    // that load restored them.
    UserData::gold = 0;
    UserData::facility_data.clear();
    restart();
    EXPECT_EQ(UserData::firebase_key, "-Nabc");
    EXPECT_EQ(UserData::play_time, 4242);
    EXPECT_EQ(UserData::gold.toString(), "123456789012345678901234567890");
    EXPECT_EQ(UserData::facility_data.at(FACILITY_TYPE::ANIMAL).at(12).lv, 37);
    EXPECT_TRUE(UserData::mission_data.at(2).achieve_flag);
    // Decimal text may round a float. The two literals differ by about 0.00001, and
    // EXPECT_FLOAT_EQ allows four steps of about 0.0000076 at this size.
    EXPECT_FLOAT_EQ(UserData::treasure_appear_time, 123.4568f);
    EXPECT_EQ(UserData::tap_count, 100000);
    EXPECT_EQ(UserData::treasure_count, 12);
    EXPECT_EQ(UserData::skill_data.at(SKILL_TYPE::SKILL2).reset_time, 345);
    EXPECT_EQ(UserData::bgm_volume, 0.25f);
    // A stored 0 is not the treasure time but the volume: it stays 0.
    EXPECT_EQ(UserData::se_volume, 0.f);
    EXPECT_EQ(UserData::end_date, saved_at);
}

// A save writes a record's text again only when the record changed; whatever happened to the
// store between two saves, the file then holds every record as it is.
TEST_F(PlayerSave, EverySaveHoldsEveryRecordAsItIsNow) {
    // The rows build on each other, as the record is not reset between them: the level 4 set in
    // the second row is already there when a later row sets it again. The move to another file
    // comes last, since a row after it would save there.
    struct Case {
        const char* between;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"nothing", [] {}},
        {"a level", [] { UserData::facility_data.at(FACILITY_TYPE::HUMAN).at(2).lv = 4; }},
        {"a mission's flag", [] { UserData::mission_data.at(7).achieve_flag = true; }},
        {"a skill's time", [] { UserData::skill_data.at(SKILL_TYPE::SKILL1).reset_time = 30; }},
        {"the same level again", [] { UserData::facility_data.at(FACILITY_TYPE::HUMAN).at(2).lv = 4; }},
        {"a record's key set by other code", [] { SaveData::SetString("facilityHUMAN_1", R"({"no":1,"lv":1,"x":0})"); }},
        {"a record's key removed", [] { SaveData::Remove("mission2"); }},
        {"another key added", [] { SaveData::SetString("extra", "1"); }},
        {"the store emptied", [] { SaveData::Clear(); }},
        {"a store over another file", [this] { SaveData::SetLocation(dir.path().string(), "Other.savedata.json"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.between);
        ASSERT_TRUE(UserData::save());
        c.change();
        // This is the save under test. The one before the change only brings record and file into
        // step.
        ASSERT_TRUE(UserData::save());
        // The path is asked for anew because the last row moves the store. Below, at throws on a
        // missing key, so a record left out of the file fails the test just as an old text does.
        const SaveMap file = SaveFile::decode(test::readFile(SaveData::FilePath()));
        for (const auto& [kind, records] : UserData::facility_data) {
            for (const auto& [no, record] : records) {
                EXPECT_EQ(file.at(SaveKeys::facility(kind, no)), recordToText(record)) << no;
            }
        }
        for (const auto& [no, record] : UserData::mission_data) EXPECT_EQ(file.at(SaveKeys::mission(no)), recordToText(record));
        for (const auto& [skill, record] : UserData::skill_data) EXPECT_EQ(file.at(SaveKeys::skill(skill)), recordToText(record));
    }
    // Emptying and moving the store did not touch the record in memory, which kept its level.
    EXPECT_EQ(UserData::facility_data.at(FACILITY_TYPE::HUMAN).at(2).lv, 4);
}

TEST_F(PlayerSave, EndDateIsTheSameMomentInEveryTimeZone) {
    struct Case { const char* tz; const char* save_time; };
    // POSIX zone strings count hours west of UTC, so JST-9 is nine hours ahead and EST5EDT five
    // behind. Midnight UTC on 1 January reads 9:00 the same day in the one and 19:00 on 31
    // December in the other. The hour has no leading zero.
    for (const Case c : {Case{"UTC0", "2020/01/01 0:00:00"}, {"JST-9", "2020/01/01 9:00:00"},
                         {"EST5EDT,M3.2.0,M11.1.0", "2019/12/31 19:00:00"}}) {
        TimeZone zone(c.tz);
        Clock::setManual(k2020);
        UserData::tap_count += 1;  // a save that changes nothing else would not be written
        UserData::save();
        EXPECT_EQ(onDisk().at("end_date"), "-8586237700854775808") << c.tz;
        EXPECT_EQ(onDisk().at("save_time"), c.save_time) << c.tz;
    }
    // Written in Tokyo, read in New York: the same moment.
    {
        TimeZone tokyo("JST-9");
        UserData::save();
    }
    TimeZone new_york("EST5EDT,M3.2.0,M11.1.0");
    // Cleared so that the check after the restart can pass only on a value that load read back in
    // this zone.
    UserData::end_date = {};
    restart();
    EXPECT_EQ(UserData::end_date, k2020);
    // Without its top bit the value is 637134336000000000 steps of 100 nanoseconds, the 737424
    // days from 1 January of year 1 to this date. The top bit makes the signed number negative,
    // which gives the decimal text expected in the loop.
    EXPECT_EQ(DateTicks::toBinary(k2020), static_cast<int64_t>(0x88D78E4D8B7C0000ull));
}

// Every save stamps the time: a quit from the title, with nothing else changed, is where the
// next return counts from. Only the stamp moving by less than a save interval writes nothing.
TEST_F(PlayerSave, ARecordUnchangedSinceTheLastSaveIsWrittenOnlyWhenItsTimeHasMovedASaveInterval) {
    using std::chrono::seconds;
    // The rows one millisecond short of the interval and exactly on it fix the limit as inclusive.
    // A clock set back gives a negative distance, which is below the limit and so writes nothing.
    const struct {
        const char* what;
        Clock::TimePoint::duration later;
        bool changed;
        bool written;
    } cases[] = {
        {"unchanged, at once", seconds(0), false, false},
        {"unchanged, within a save interval", seconds(Const::SAVE_INTERVAL) - std::chrono::milliseconds(1), false, false},
        {"unchanged, a save interval on", seconds(Const::SAVE_INTERVAL), false, true},
        {"unchanged, an hour on", std::chrono::hours(1), false, true},
        {"unchanged, the clock set back", -std::chrono::hours(1), false, false},
        {"changed, at once", seconds(0), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Clock::setManual(k2020);
        // Changing the counter makes sure that the first save is written at k2020, whatever stamp
        // the row before left behind.
        UserData::tap_count += 1;
        ASSERT_TRUE(UserData::save());
        Clock::setManual(k2020 + c.later);
        if (c.changed) UserData::tap_count += 1;
        // True also when nothing is written: a skipped save is not a failure.
        EXPECT_TRUE(UserData::save());
        const Clock::TimePoint stamped = c.written ? k2020 + c.later : k2020;
        // A skipped save leaves end_date in memory at the old stamp too, so memory and file agree.
        EXPECT_EQ(UserData::end_date, stamped);
        EXPECT_EQ(onDisk().at("end_date"), std::to_string(DateTicks::toBinary(stamped)));
    }
}

TEST_F(PlayerSave, TextsThatAreNotNumbersTakeTheDefaultAndAreLogged) {
    // A number followed by letters is refused whole and not read as 12.
    SaveData::SetString("gold", "12abc");
    SaveData::SetString("end_date", "yesterday");
    SaveData::SetString("play_time", "lots");
    DevLog::clearRecent();
    // Moved away from the time at which SetUp loaded, so the end date checked below is the time of
    // this load and not a leftover.
    Clock::setManual(k2020 + std::chrono::hours(5));
    UserData::load();
    EXPECT_EQ(UserData::gold, 0);
    EXPECT_EQ(UserData::end_date, k2020 + std::chrono::hours(5));
    EXPECT_EQ(UserData::play_time, 0);
    int errors = 0;
    for (const auto& line : DevLog::recent()) errors += line.error;
    EXPECT_EQ(errors, 3);  // one line for each
}

// 0 stands for no time drawn yet. A value of -3.5 is kept, so load does not force a stored time
// into the drawn range.
TEST_F(PlayerSave, StoredTreasureTimeZeroIsDrawnAnewButNegativeStays) {
    SaveData::SetString("treasure_appear_time", "-3.5");
    UserData::load();
    EXPECT_EQ(UserData::treasure_appear_time, -3.5f);
    SaveData::SetString("treasure_appear_time", "0");
    UserData::load();
    EXPECT_GE(UserData::treasure_appear_time, 90.f);
}

TEST_F(PlayerSave, RowsTheMastersLostStayAndNewRowsStartAtTheirDefault) {
    // The level is 9 in memory and in the saved file, so the 0 found after the load comes from the
    // text that lacks lv.
    UserData::facility_data.at(FACILITY_TYPE::HUMAN).at(2).lv = 9;
    UserData::save();
    SaveData::SetString("facilityHUMAN_99", R"({"no":99,"lv":3})");
    SaveData::SetString("facilityHUMAN_2", R"({"no":2})");  // a record text lacking a field
    // The new table gains row 3, whose "first" is 1, and still has no row 99.
    Mst::facility_mst[FACILITY_TYPE::HUMAN] = Mst::parseMst("Msts/Human", std::string(kHeader) + "1\tp1\t1\t1\t1\n2\tp2\t0\t1\t1\n3\tp3\t1\t1\t1\n");
    UserData::load();
    EXPECT_EQ(UserData::facility_data.at(FACILITY_TYPE::HUMAN).at(2).lv, 0);
    EXPECT_EQ(UserData::facility_data.at(FACILITY_TYPE::HUMAN).at(3).lv, 1);
    EXPECT_FALSE(UserData::facility_data.at(FACILITY_TYPE::HUMAN).contains(99));
    // A stored key without a master row makes no record, and save leaves that key alone, so its
    // level is not lost while the row is absent.
    UserData::save();
    EXPECT_EQ(onDisk().at("facilityHUMAN_99"), R"({"no":99,"lv":3})");
}

}  // namespace
}  // namespace ougon
