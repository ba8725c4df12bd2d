// Save files holding values that the game never writes (damaged or edited by hand): loading never
// fails, and UserData::sanitize brings what the game cannot work with into range.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "base/Clock.h"
#include "base/DevLog.h"
#include "core/Enums.h"
#include "data/DateTicks.h"
#include "data/GoldText.h"
#include "data/Mst.h"
#include "data/RepairedCopies.h"
#include "data/SaveData.h"
#include "data/SaveLimits.h"
#include "data/SmallMasters.h"
#include "data/UserData.h"
#include "support/TempDir.h"

namespace ougon {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Days = std::chrono::days;
using Years = std::chrono::years;

// Repaired copies are found through this name too: repairedCopies looks for it followed by
// ".repaired-".
constexpr const char* kFile = "Co.Game.savedata.json";
const Clock::TimePoint kNow = std::chrono::sys_days{std::chrono::year{2024} / 6 / 1};

// The last moment of year 9999 as a local date-time: far beyond what the clock holds.
constexpr int64_t kYear9999 = static_cast<int64_t>((uint64_t{1} << 63) | 3'155'378'975'999'999'999ull);

std::string endDate(Clock::TimePoint t) { return std::to_string(DateTicks::toBinary(t)); }
// Gives a 1 followed by that many zeros, so 3 gives "1000". The exponent must not be negative, as
// it would turn into a huge unsigned count.
std::string powerOfTen(int exponent) { return "1" + std::string(exponent, '0'); }

const FacilityData& facility(FACILITY_TYPE kind, int no) { return UserData::facility_data.at(kind).at(no); }
const SkillData& skill(SKILL_TYPE s) { return UserData::skill_data.at(s); }

// Counts the error lines in the recent log that hold the word 補正. restart() clears the log before
// init, so the number belongs to the latest start. The tests depend on this word: if the logged
// wording changes, a count of 0 no longer proves that nothing was corrected.
int corrections() {
    int n = 0;
    for (const auto& line : DevLog::recent()) n += line.error && line.text.find("補正") != std::string::npos;
    return n;
}

// Plays one run of the game after another over the same folder. UserData, SaveData, the clock and
// the log are static and outlive a test, so the clock and the save location are set and given back
// explicitly, while the folder is new for each test.
class HostileSave : public ::testing::Test {
protected:
    void SetUp() override {
        test::loadSmallMasters();
        Clock::setManual(kNow);
    }
    // Runs before the fixture's members are destroyed, so the store lets go of the folder while it
    // still exists, and later tests do not inherit the held clock.
    void TearDown() override {
        Clock::reset();
        SaveData::SetLocation({}, {});
    }
    // The game starting on a save file that holds `entries`.
    void startWith(const SaveMap& entries) {
        test::writeFile(dir.file(kFile), SaveFile::encode(entries));
        restart();
    }
    // Setting the location again gives a fresh store, so changes that were not saved are lost. The
    // log is cleared just before init, which leaves corrections() to count from this init on.
    void restart() {
        SaveData::SetLocation(dir.path().string(), kFile);
        DevLog::clearRecent();
        UserData::init();
    }

    test::TempDir dir;
};

// One damaged save and what must hold after loading it. The checks need no captures, since the
// state they read is static; `what` names the case when one fails.
struct Case {
    const char* what;
    SaveMap stored;
    std::function<void()> check;
};

TEST_F(HostileSave, EachValueIsBroughtIntoRangeOrKept) {
    const Case cases[] = {
        // Found by the save file fuzzer: the store holds what the file holds, even a key that no
        // getter may ask for; load and save go past it.
        {"an empty key", {{"", "x"}, {"gold", "5"}}, [] { EXPECT_EQ(UserData::gold, 5); }},
        {"gold of 10^5000 is kept", {{"gold", powerOfTen(5000)}},
         [] { EXPECT_EQ(UserData::gold, *BigInt::parse(powerOfTen(5000))); }},
        {"gold beyond the bound comes down to it", {{"gold", powerOfTen(20000)}},
         [] { EXPECT_EQ(UserData::gold, *BigInt::parse(powerOfTen(SaveLimits::GOLD_MAX_EXPONENT))); }},
        {"negative gold is 0", {{"gold", "-" + powerOfTen(40)}}, [] { EXPECT_EQ(UserData::gold, 0); }},
        {"gold that is not a number is 0", {{"gold", "12abc"}}, [] { EXPECT_EQ(UserData::gold, 0); }},

        {"level above 100", {{"facilityHUMAN_2", R"({"no":2,"lv":250})"}},
         [] { EXPECT_EQ(facility(FACILITY_TYPE::HUMAN, 2).lv, 100); }},
        {"level at the int limit", {{"facilityBASE_1", R"({"no":1,"lv":2147483647})"}},
         [] { EXPECT_EQ(facility(FACILITY_TYPE::BASE, 1).lv, 100); }},
        {"negative level", {{"facilityHUMAN_2", R"({"no":2,"lv":-3})"}},
         [] { EXPECT_EQ(facility(FACILITY_TYPE::HUMAN, 2).lv, 0); }},
        {"a facility owned from the start stays owned", {{"facilityHUMAN_1", R"({"no":1,"lv":0})"}},
         [] { EXPECT_EQ(facility(FACILITY_TYPE::HUMAN, 1).lv, 1); }},
        {"... also when its level does not read", {{"facilityHUMAN_1", R"({"no":1,"lv":"a"})"}},
         [] { EXPECT_EQ(facility(FACILITY_TYPE::HUMAN, 1).lv, 1); }},
        {"... or is missing", {{"facilityHUMAN_1", R"({"no":1})"}}, [] { EXPECT_EQ(facility(FACILITY_TYPE::HUMAN, 1).lv, 1); }},
        {"a record under another number's key", {{"facilityANIMAL_1", R"({"no":99,"lv":5})"}},
         [] {
             // The number comes from the key, not from the record: facilityANIMAL_1 with no 99
             // loads as 1, while the level 5 beside it is good and stays.
             EXPECT_EQ(facility(FACILITY_TYPE::ANIMAL, 1).no, 1);
             EXPECT_EQ(facility(FACILITY_TYPE::ANIMAL, 1).lv, 5);
         }},
        {"a level written as text", {{"facilityHUMAN_2", R"({"no":2,"lv":"50"})"}},
         [] { EXPECT_EQ(facility(FACILITY_TYPE::HUMAN, 2).lv, 0); }},
        {"a record that is not an object", {{"facilityHUMAN_2", "[1,2]"}, {"mission7", "\"done\""}},
         [] {
             EXPECT_EQ(facility(FACILITY_TYPE::HUMAN, 2).lv, 0);
             EXPECT_EQ(UserData::mission_data.at(7).no, 7);
             EXPECT_FALSE(UserData::mission_data.at(7).achieve_flag);
         }},
        {"mission flags of the wrong kind", {{"mission7", R"({"no":3,"display_flag":"yes","achieve_flag":1})"}},
         [] {
             // A flag counts when it is a JSON boolean. The text "yes" and the number 1 are not
             // turned into true, and the wrong number 3 gives way to the 7 of the key.
             EXPECT_EQ(UserData::mission_data.at(7).no, 7);
             EXPECT_FALSE(UserData::mission_data.at(7).display_flag);
             EXPECT_FALSE(UserData::mission_data.at(7).achieve_flag);
         }},

        {"negative skill timers and count", {{"skillSKILL1", R"({"count":-1,"do_time":-50,"reset_time":-900})"}},
         [] {
             EXPECT_EQ(skill(SKILL_TYPE::SKILL1).count, 0);
             EXPECT_EQ(skill(SKILL_TYPE::SKILL1).do_time, 0);
             EXPECT_EQ(skill(SKILL_TYPE::SKILL1).reset_time, 0);
         }},
        {"skill timers longer than a use gives", {{"skillSKILL2", R"({"count":3,"do_time":99999,"reset_time":99999})"}},
         [] {
             // Each field has its own bound: the count of 3 passes, 99999 of effect time comes
             // down to 360, twice the 180 of a full use, and 99999 of cooldown to 900.
             EXPECT_EQ(skill(SKILL_TYPE::SKILL2).count, 3);
             EXPECT_EQ(skill(SKILL_TYPE::SKILL2).do_time, 360);  // two uses around a skill reset
             EXPECT_EQ(skill(SKILL_TYPE::SKILL2).reset_time, 900);
         }},
        {"the skill reset has no effect time and a longer cooldown", {{"skillSKILL3", R"({"do_time":5,"reset_time":5000})"}},
         [] {
             // SKILL3 has bounds of its own: 5 of effect time becomes 0, and 5000 of cooldown
             // becomes 1800, double what the other two skills may have.
             EXPECT_EQ(skill(SKILL_TYPE::SKILL3).do_time, 0);
             EXPECT_EQ(skill(SKILL_TYPE::SKILL3).reset_time, 1800);
         }},
        {"a running skill stays as it is", {{"skillSKILL1", R"({"count":2,"do_time":120,"reset_time":700})"}},
         [] {
             EXPECT_EQ(skill(SKILL_TYPE::SKILL1).do_time, 120);
             EXPECT_EQ(skill(SKILL_TYPE::SKILL1).reset_time, 700);
         }},
        {"a skill used again after a reset, with 100 s of effect left",
         {{"skillSKILL1", R"({"count":2,"do_time":280,"reset_time":900})"}},
         [] { EXPECT_EQ(skill(SKILL_TYPE::SKILL1).do_time, 280); }},

        {"negative counters", {{"play_time", "-7"}, {"tap_count", "-1"}, {"treasure_count", "-2147483648"}},
         [] {
             EXPECT_EQ(UserData::play_time, 0);
             EXPECT_EQ(UserData::tap_count, 0);
             EXPECT_EQ(UserData::treasure_count, 0);
         }},
        {"counters at the int limit leave room to count on", {{"play_time", "2147483647"}, {"tap_count", "2147483647"}},
         [] {
             // The bound lies below the largest int, since adding to a counter that already holds
             // 2147483647 would overflow, which is undefined for a signed int.
             EXPECT_EQ(UserData::play_time, SaveLimits::COUNTER_MAX);
             EXPECT_EQ(UserData::tap_count, SaveLimits::COUNTER_MAX);
         }},
        {"counters that are not ints", {{"play_time", "12.5"}, {"tap_count", "99999999999"}, {"treasure_count", "many"}},
         [] {
             // None of the three reads as an int: a fraction, a number too large and a word. They
             // give 0, so 12.5 is not cut to 12 and 99999999999 is not brought down to
             // COUNTER_MAX.
             EXPECT_EQ(UserData::play_time, 0);
             EXPECT_EQ(UserData::tap_count, 0);
             EXPECT_EQ(UserData::treasure_count, 0);
         }},

        {"a negative treasure time stays (a chest is due)", {{"treasure_appear_time", "-500"}},
         [] { EXPECT_EQ(UserData::treasure_appear_time, -500.f); }},
        {"a treasure time beyond the longest wait", {{"treasure_appear_time", "1E+30"}},
         [] { EXPECT_EQ(UserData::treasure_appear_time, 180.f); }},
        {"a treasure time that is not a number is drawn anew", {{"treasure_appear_time", "NaN"}},
         [] {
             // The new time is drawn at random, so the check gives the range of the draw, 90 to
             // 180, instead of one value.
             EXPECT_GE(UserData::treasure_appear_time, 90.f);
             EXPECT_LE(UserData::treasure_appear_time, 180.f);
         }},

        {"volumes out of range", {{"bgm_volume", "7"}, {"se_volume", "-0.5"}},
         [] {
             EXPECT_EQ(UserData::bgm_volume, 1.f);
             EXPECT_EQ(UserData::se_volume, 0.f);
         }},
        {"volumes that are not numbers", {{"bgm_volume", "NaN"}, {"se_volume", "-Infinity"}},
         [] {
             // NaN has no order, so no comparison with a bound can place it, and it gets the full
             // volume 1. -Infinity can be compared and ends at the lower bound 0.
             EXPECT_EQ(UserData::bgm_volume, 1.f);
             EXPECT_EQ(UserData::se_volume, 0.f);
         }},

        {"a language the game does not know", {{"language", "fr"}},
         [] { EXPECT_EQ(UserData::language, Language::Japanese); }},

        {"end_date a day ahead (clock set back)", {{"end_date", endDate(kNow + Days(1))}},
         [] { EXPECT_EQ(UserData::end_date, kNow); }},
        {"end_date two centuries ahead", {{"end_date", endDate(kNow + Years(200))}},
         [] { EXPECT_EQ(UserData::end_date, kNow); }},
        {"end_date in year 9999 (beyond the clock)", {{"end_date", std::to_string(kYear9999)}},
         [] { EXPECT_EQ(UserData::end_date, kNow); }},
        {"end_date ten years back is kept", {{"end_date", endDate(kNow - Years(10))}},
         [] { EXPECT_EQ(UserData::end_date, kNow - Years(10)); }},
        {"end_date a century back", {{"end_date", endDate(kNow - Years(100))}},
         [] { EXPECT_EQ(UserData::end_date, kNow - SaveLimits::AWAY_MAX); }},
        {"end_date of year 1 (beyond the clock)", {{"end_date", "0"}}, [] { EXPECT_EQ(UserData::end_date, kNow); }},
        {"end_date that is not a number", {{"end_date", "yesterday"}}, [] { EXPECT_EQ(UserData::end_date, kNow); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startWith(c.stored);
        c.check();
        // The game plays on with these values: rates, texts and a save that works.
        EXPECT_NO_THROW({
            UserData::calcAddGold();
            for (const GOLD_TYPE type : values<GOLD_TYPE>()) UserData::getGoldToString(type);
            UserData::updateMission();
        });
        EXPECT_TRUE(UserData::save());
    }
}

// The counterpart of the hostile cases: values that play can produce, some of them exactly on a
// bound such as level 100 or cooldown 900, must survive a save and a start unchanged. It fails
// when a limit is set too tight.
TEST_F(HostileSave, WhatTheGameWritesLoadsUntouched) {
    startWith({});
    UserData::gold = *BigInt::parse(powerOfTen(60));
    UserData::play_time = 5400;
    UserData::facility_data.at(FACILITY_TYPE::HUMAN).at(2).lv = 100;
    UserData::skill_data.at(SKILL_TYPE::SKILL1) = {3, 180, 900};
    UserData::skill_data.at(SKILL_TYPE::SKILL3) = {1, 0, 1800};
    UserData::treasure_appear_time = -10800.f;  // after a long absence, before the chest came
    UserData::se_volume = 0.f;
    ASSERT_TRUE(UserData::save());
    restart();
    EXPECT_EQ(corrections(), 0);
    EXPECT_TRUE(SaveData::LoadReport().repaired_copy.empty());
    EXPECT_EQ(UserData::gold, *BigInt::parse(powerOfTen(60)));
    EXPECT_EQ(skill(SKILL_TYPE::SKILL1).do_time, 180);
    EXPECT_EQ(UserData::treasure_appear_time, -10800.f);
}

// One bad record must not stop the others from loading, and the repair must be stable: a second
// start finds nothing to correct and saves the same values.
TEST_F(HostileSave, EverythingHostileAtOnceIsRepairedOnceAndStaysRepaired) {
    startWith({{"firebase_key", "../../other-player"},
               {"play_time", "-1"},
               {"gold", "-" + powerOfTen(5000)},
               {"facilityHUMAN_1", R"({"no":5,"lv":-100})"},
               {"facilityHUMAN_2", R"({"no":2,"lv":1000})"},
               {"facilityBASE_1", R"({"lv":"max"})"},
               {"mission7", R"({"no":-1,"display_flag":true,"achieve_flag":true,"reward_flag":true})"},
               {"treasure_appear_time", "Infinity"},
               {"tap_count", "2147483647"},
               {"skillSKILL1", R"({"count":2147483647,"do_time":-2147483648,"reset_time":2147483647})"},
               {"skillSKILL2", R"({"count":1e300,"do_time":1.5,"reset_time":null})"},
               {"bgm_volume", "1E+38"},
               {"end_date", endDate(kNow + Years(100))}});
    // Also proves that corrections() recognizes the lines being logged, which gives the 0 after
    // the restart its meaning.
    EXPECT_GT(corrections(), 0);
    EXPECT_EQ(UserData::gold, 0);
    EXPECT_EQ(UserData::play_time, 0);
    EXPECT_EQ(facility(FACILITY_TYPE::HUMAN, 1).lv, 1);  // owned from the start
    EXPECT_EQ(facility(FACILITY_TYPE::HUMAN, 2).lv, 100);
    // The bad number -1 does not cost the record its flags: these are real booleans, so they stay
    // set.
    EXPECT_TRUE(UserData::mission_data.at(7).reward_flag);
    EXPECT_EQ(skill(SKILL_TYPE::SKILL1).reset_time, 900);
    // 1e300 is a number but fits no int, so the count is read as 0 and not brought down to some
    // highest count.
    EXPECT_EQ(skill(SKILL_TYPE::SKILL2).count, 0);
    // Unlike NaN, Infinity compares as larger than the bound, so it becomes 180 and is not drawn
    // anew.
    EXPECT_EQ(UserData::treasure_appear_time, 180.f);
    EXPECT_EQ(UserData::end_date, kNow);
    // The player's key is left to the cloud backup, which never sends one that could address
    // another node.
    EXPECT_EQ(UserData::firebase_key, "../../other-player");

    UserData::calcAddGold();
    EXPECT_EQ(UserData::getGoldToString(GOLD_TYPE::NORMAL), "0");
    ASSERT_TRUE(UserData::save());
    // Decoded, so that keys and values are compared below, not file bytes. end_date can match too,
    // because the clock stands still between the two saves.
    const SaveMap first = SaveFile::decode(test::readFile(dir.file(kFile)));
    restart();
    EXPECT_EQ(corrections(), 0) << "what was repaired stays repaired";
    ASSERT_TRUE(UserData::save());
    EXPECT_EQ(SaveFile::decode(test::readFile(dir.file(kFile))), first);
}

std::vector<fs::path> repairedCopies(const test::TempDir& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().starts_with(std::string(kFile) + ".repaired-")) out.push_back(e.path());
    return out;
}

// A repair changes values for good at the next save, so init itself must leave a byte-for-byte
// copy of what it read. The load report names that copy, and later saves do not touch it.
TEST_F(HostileSave, ARepairedLoadKeepsItsOriginalBesideItBeforeAnySave) {
    // Plain text instead of a SaveMap, because a map cannot express the first case, three keys
    // with two values.
    const struct {
        const char* what;
        std::string plaintext;
    } cases[] = {
        {"fewer values than keys", R"({"keys":["gold","play_time","tap_count"],"values":["100","50"]})"},
        {"gold with a sign and a space", R"({"keys":["gold"],"values":[" +1400"]})"},
        {"a treasure time that is not a number", R"({"keys":["treasure_appear_time"],"values":["NaN"]})"},
        {"a volume beyond any real", R"({"keys":["bgm_volume"],"values":["1e999"]})"},
        {"a play time past any real one", R"({"keys":["play_time"],"values":["2147483647"]})"},
        {"an end_date that is not a date", R"({"keys":["end_date"],"values":["yesterday"]})"},
        {"a level that is text", R"({"keys":["facilityHUMAN_2"],"values":["{\"no\":2,\"lv\":\"a\"}"]})"},
        {"a level that is null", R"({"keys":["facilityHUMAN_2"],"values":["{\"no\":2,\"lv\":null}"]})"},
        {"a level that is not whole", R"({"keys":["facilityHUMAN_2"],"values":["{\"no\":2,\"lv\":1.5}"]})"},
        {"a level that is a list", R"({"keys":["facilityHUMAN_2"],"values":["{\"no\":2,\"lv\":[1]}"]})"},
        {"a level beyond any int", R"({"keys":["facilityHUMAN_2"],"values":["{\"no\":2,\"lv\":99999999999}"]})"},
        {"a record without its level", R"({"keys":["facilityHUMAN_2"],"values":["{\"no\":2}"]})"},
        {"a skill count that is text", R"({"keys":["skillSKILL1"],"values":["{\"count\":\"x\",\"do_time\":0,\"reset_time\":0}"]})"},
        {"a mission flag that is a number",
         R"({"keys":["mission7"],"values":["{\"no\":7,\"display_flag\":1,\"achieve_flag\":false,\"reward_flag\":false}"]})"},
        {"a record nested 50 000 deep", R"({"keys":["mission7"],"values":["{\"no\":7,\"x\":)" +
                                            std::string(50'000, '[') + std::string(50'000, ']') + R"(}"]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case, so that exactly one copy can be expected and no earlier backup
        // is there to fall back on.
        test::TempDir case_dir;
        const std::string file = case_dir.file(kFile);
        const std::string original = SaveFile::encodePlaintext(c.plaintext);
        test::writeFile(file, original);
        SaveData::SetLocation(case_dir.path().string(), kFile);
        UserData::init();
        const auto copies = repairedCopies(case_dir);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(SaveData::LoadReport().repaired_copy, copies[0].string());
        // Two saves of play: the file and its previous generation both hold the repaired state now.
        ASSERT_TRUE(UserData::save());
        // A save whose texts equal those last written writes nothing. The changed count makes the
        // second save write, which moves the repaired state into the backup; without it the .bak
        // file could still hold the original.
        UserData::tap_count += 1;
        ASSERT_TRUE(UserData::save());
        EXPECT_NE(test::readFile(file + ".bak"), original);
        EXPECT_EQ(test::readFile(copies[0].string()), original);
        SaveData::SetLocation(case_dir.path().string(), kFile);
        UserData::init();
        EXPECT_EQ(repairedCopies(case_dir).size(), 1u) << "a save the game wrote needs no copy";
    }
    // The last case holds just a mission, so gold is back at its default: the 100 loaded in the
    // first case does not linger in the static UserData.
    EXPECT_EQ(UserData::gold, 0);
}

TEST_F(HostileSave, OnlyTheNewestRepairedCopiesStay) {
    // Two starts more than the number kept, so the oldest copies must have been removed. The check
    // is on how many remain, not on which ones.
    for (int start = 0; start < RepairedCopies::KEPT + 2; ++start) {
        // A folder where the repaired save is never replaced: each start repairs it again.
        startWith({{"gold", "-1"}});
    }
    EXPECT_EQ(repairedCopies(dir).size(), std::size_t(RepairedCopies::KEPT));
}

TEST_F(HostileSave, AHugeNumberIsTheLargestAmountAndOnlyItsStartIsLogged) {
    // As long as a number can be in a file of a save's largest size.
    const std::string digits(2'000'000, '7');
    // The first text is all digits and far above the bound, so it loads as the maximum. The second
    // starts like a number but ends in x, so it is no number at all and loads as 0.
    for (const std::string& gold : {digits, "12" + digits + "x"}) {
        startWith({{"gold", gold}});
        EXPECT_EQ(UserData::gold, gold.back() == 'x' ? BigInt(0) : GoldText::max());
        for (const auto& line : DevLog::recent()) EXPECT_LT(line.text.size(), 300u) << line.text.substr(0, 300);
    }
}

TEST_F(HostileSave, ClockChangesBetweenRunsNeverMakeTheTimeAwayNegative) {
    startWith({});
    ASSERT_TRUE(UserData::save());
    const Clock::TimePoint saved = UserData::end_date;

    Clock::setManual(saved - Days(1));  // set back a day
    restart();
    EXPECT_EQ(UserData::end_date, Clock::now());

    // The restart above moved end_date back a day, so the clock returns to the first moment and a
    // new save puts that in the file before the jump forward.
    Clock::setManual(saved);
    ASSERT_TRUE(UserData::save());
    // Years is a fixed length of 365.2425 days, so ten are 3652 days, 10 hours and 12 minutes, not
    // the same date ten years on. That is still within AWAY_MAX, so end_date is kept.
    Clock::setManual(saved + Years(10));  // forward ten years
    restart();
    EXPECT_EQ(UserData::end_date, saved) << "a long absence is an absence; its reward is capped elsewhere";
}

}  // namespace
}  // namespace ougon
