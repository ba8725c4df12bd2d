// The backup record's children: order, JSON kinds, the three summary texts and the date pattern.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "data/BackupFixture.h"
#include "data/BackupRecord.h"
#include "data/TimeZone.h"

namespace ougon {
namespace {

using test::NEW_YEAR_2020;
using test::TimeZone;

// Counts from the calendar date in UTC, whatever time zone is set. Months and days start at 1, and
// omitted times mean midnight.
Clock::TimePoint utc(int y, unsigned m, unsigned d, int h = 0, int mi = 0, int s = 0) {
    using namespace std::chrono;
    return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

// UserData is static and some tests empty its tables, so the record is filled again before each
// test.
class BackupRecordTest : public ::testing::Test {
protected:
    void SetUp() override { test::fillPlayerRecord(); }
};

// Each entry ends in a comma, even the last one, and the outer keys carry no quotes. The summaries
// are therefore compared as plain text and not parsed as JSON.
TEST_F(BackupRecordTest, SummariesListEveryRecordInOrder) {
    EXPECT_EQ(BackupRecord::facilitySummary(),
              R"(HUMAN:{1:{"no":1,"lv":3},2:{"no":2,"lv":0},},ANIMAL:{1:{"no":1,"lv":1},},BASE:{1:{"no":1,"lv":0},},)");
    EXPECT_EQ(BackupRecord::missionSummary(),
              R"(1:{"no":1,"display_flag":true,"achieve_flag":true,"reward_flag":false},)"
              R"(2:{"no":2,"display_flag":false,"achieve_flag":false,"reward_flag":false},)");
    EXPECT_EQ(BackupRecord::skillSummary(),
              R"(SKILL1:{"count":1,"do_time":0,"reset_time":512},)"
              R"(SKILL2:{"count":0,"do_time":0,"reset_time":0},SKILL3:{"count":0,"do_time":0,"reset_time":0},)");
}

TEST_F(BackupRecordTest, EmptyTablesGiveEmptySummariesAndAKindWithoutRowsKeepsItsBraces) {
    UserData::facility_data.clear();
    // ANIMAL gets no entry at all here and is missing from the summary, whereas BASE has an entry
    // without rows and appears as BASE:{}.
    UserData::facility_data[FACILITY_TYPE::HUMAN][1] = FacilityData{1, 1};
    UserData::facility_data[FACILITY_TYPE::BASE];  // a kind whose master has no rows
    UserData::mission_data.clear();
    UserData::skill_data.clear();
    EXPECT_EQ(BackupRecord::facilitySummary(), R"(HUMAN:{1:{"no":1,"lv":1},},BASE:{},)");
    EXPECT_EQ(BackupRecord::missionSummary(), "");
    EXPECT_EQ(BackupRecord::skillSummary(), "");
}

// POSIX zone texts count westward, so JST-9 is nine hours ahead of UTC and EST5 five behind.
// Midnight UTC on 1 January is thus still 19:00 on 31 December in EST5, with that day's name.
// Fractions of a second are cut: 59.999 stays 59.
TEST_F(BackupRecordTest, DatesAreLocalTimeWithTheJapaneseDayName) {
    struct Case {
        const char* tz;
        Clock::TimePoint t;
        const char* text;
    };
    const Case cases[] = {
        {"UTC0", NEW_YEAR_2020, "2020/01/01(水) 00:00:00"},
        {"JST-9", NEW_YEAR_2020, "2020/01/01(水) 09:00:00"},
        {"EST5", NEW_YEAR_2020, "2019/12/31(火) 19:00:00"},
        {"UTC0", utc(2024, 2, 29, 23, 59, 59) + std::chrono::milliseconds(999), "2024/02/29(木) 23:59:59"},
        {"UTC0", Clock::TimePoint{}, "1970/01/01(木) 00:00:00"},
        {"UTC0", utc(2020, 1, 4), "2020/01/04(土) 00:00:00"},
        {"UTC0", utc(2020, 1, 5), "2020/01/05(日) 00:00:00"},
        {"JST-9", utc(2031, 12, 31, 15), "2032/01/01(木) 00:00:00"},
    };
    for (const Case& c : cases) {
        // Set up before formatDate runs and alive for just one round, so each case is formatted in
        // its own zone.
        TimeZone zone(c.tz);
        EXPECT_EQ(BackupRecord::formatDate(c.t), c.text) << c.tz;
    }
}

TEST_F(BackupRecordTest, TwentyTwoChildrenInOrderWithTheirKinds) {
    // Fixes the local time for both dates: the record's end_date of midnight UTC becomes 09:00,
    // and the save time, passed in one hour later, becomes 10:00.
    TimeZone zone("JST-9");
    DeviceInfo device;
    device.id = "0123abcd";
    device.name = "desk";
    device.model = "Board X";
    device.os = "Debian GNU/Linux 12 (bookworm) / Linux 6.1.0";
    device.cpu = "AMD EPYC";
    device.memory_mb = 24102;
    const auto children = BackupRecord::build(device, Vec2{1080.f, 1920.f}, NEW_YEAR_2020 + std::chrono::hours(1));

    // An ordered_json keeps the order of insertion, where the plain json type would sort the keys.
    // The three summaries are taken from BackupRecord itself, so this test checks their place and
    // kind, while their wording is checked above. The volumes are floats: 0.8f widened directly to
    // double would print as 0.800000011920929, so the expected 0.8 also tests the conversion.
    // memory is sent as text although memory_mb is a number.
    const nlohmann::ordered_json expected = {
        {"play_time", 1234},
        {"gold", "123456789012345678901234567890"},
        {"tap_gold", "1880"},
        {"second_gold", "480"},
        {"facility_data", BackupRecord::facilitySummary()},
        {"mission_data", BackupRecord::missionSummary()},
        {"tap_count", 56},
        {"treasure_count", 2},
        {"treasure_appear_time", 97.3},
        {"skill_data", BackupRecord::skillSummary()},
        {"bgm_volume", 0.8},
        {"se_volume", 1.0},
        {"end_date", "2020/01/01(水) 09:00:00"},
        {"save_date", "2020/01/01(水) 10:00:00"},
        {"device_id", "0123abcd"},
        {"device_name", "desk"},
        {"device_type", "Desktop"},
        {"device_model", "Board X"},
        {"os", "Debian GNU/Linux 12 (bookworm) / Linux 6.1.0"},
        {"cpu", "AMD EPYC"},
        {"memory", "24102"},
        {"screen", "1080x1920"},
    };
    // The text as sent: order, kinds (1.0 stays a real) and the reals' short decimal forms.
    EXPECT_EQ(children.dump(), expected.dump());
}

}  // namespace
}  // namespace ougon
