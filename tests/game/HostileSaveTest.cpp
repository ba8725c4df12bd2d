// The whole game on a save that holds what the game never writes (edited by hand, damaged, or
// written under a wrong clock), and with the clock moved between two runs: it starts, plays a
// while, shows numbers a player can read, pays nothing negative and nothing beyond three hours
// away, and writes a save that loads again.
#include <cmath>
#include <functional>
#include <regex>

#include "game/EditedSaveSupport.h"

#include "base/Clock.h"
#include "core/BigInt.h"
#include "core/Common.h"
#include "core/Const.h"
#include "data/DateTicks.h"
#include "data/SaveKeys.h"
#include "data/UserData.h"

namespace ougon::test {
namespace {

constexpr double kDay = 24 * 3600.0;
constexpr double kTenYears = 3652 * kDay;

// The save-file form of a moment `offset` seconds from now.
std::string dateFromNow(double offset) {
    const auto at = Clock::now() + std::chrono::duration_cast<Clock::TimePoint::duration>(
                                       std::chrono::duration<double>(offset));
    return std::to_string(DateTicks::toBinary(at));
}

class HostileSaveTest : public EditedSaveTest {
protected:
    // What the game made of the save once it was loaded and the title is up.
    struct Loaded {
        BigInt gold, second_gold, tap_gold;
        int auto_tap_left = 0, double_gold_left = 0;
        BigInt earned_meanwhile;  // the most play can earn while the title goes
        int ticks_meanwhile = 0;  // seconds of play that went by then (skill effects ran down)
    };

    // A new start of the app: logo, title (with the wall clock moved by `clock_shift` first),
    // the return reward if one is due, then play: taps, the shop opened and closed, the mission
    // list too, a minute of play, and quit.
    Loaded playAgain(double clock_shift = 0) {
        start("LogoScene");
        run("wait-scene TITLE 60");
        if (clock_shift != 0) run("clock " + std::string(clock_shift > 0 ? "+" : "") + std::to_string(clock_shift));
        Loaded l;
        l.gold = UserData::gold;
        l.second_gold = UserData::second_gold;
        l.tap_gold = UserData::tap_gold;
        l.auto_tap_left = UserData::skill_data[SKILL_TYPE::SKILL1].do_time;
        l.double_gold_left = UserData::skill_data[SKILL_TYPE::SKILL2].do_time;
        const int ticks_before = UserData::play_time;
        run("tap 375 700");
        // The title takes a moment to go, and play (gold a second, automatic taps) runs meanwhile.
        EXPECT_TRUE(waitUntil([] { return GameData::scene == SCENE::GAME || GameData::scene == SCENE::DIALOG; }, 5));
        const int ticks = l.ticks_meanwhile = UserData::play_time - ticks_before;
        paid_on_return = UserData::gold - l.gold;
        l.earned_meanwhile = l.second_gold * 2 * ticks + l.tap_gold * 10 * (ticks + 1);
        return_message = GameData::scene == SCENE::DIALOG ? node("Canvas/Dialogs/DialogReturn/Message").label->text : "";
        if (GameData::scene == SCENE::DIALOG) run("click DialogReturn/ButtonNo");
        run("wait-scene GAME 5");
        for (int i = 0; i < 5; ++i) run("tap 375 800");
        run("click MenuButton/Menu1\nwait 1\nclick MenuList/TabButton/MenuClose\nwait-scene GAME 5");
        run("click MenuButton/Menu2\nwait 1\nclick MissionList/TabButton/MenuClose\nwait-scene GAME 5");
        run("wait 60");
        expectSaneState("in play");
        run("quit");
        return l;
    }

    // Nothing a player sees or the game keeps is out of its range.
    void expectSaneState(const std::string& when) {
        SCOPED_TRACE(when);
        EXPECT_GE(UserData::gold, 0);
        EXPECT_GE(UserData::tap_gold, 0);
        EXPECT_GE(UserData::second_gold, 0);
        EXPECT_GE(UserData::play_time, 0);
        EXPECT_GE(UserData::tap_count, 0);
        for (const auto& [kind, records] : UserData::facility_data)
            for (const auto& [no, f] : records) {
                EXPECT_GE(f.lv, 0) << name(kind) << no;
                EXPECT_LE(f.lv, Const::FACILITY_MAX_LV) << name(kind) << no;
            }
        for (const auto& [skill, s] : UserData::skill_data) {
            EXPECT_GE(s.do_time, 0) << name(skill);
            EXPECT_GE(s.reset_time, 0) << name(skill);
        }
        EXPECT_TRUE(std::isfinite(UserData::treasure_appear_time));
        EXPECT_GE(UserData::bgm_volume, 0.f);
        EXPECT_LE(UserData::bgm_volume, 1.f);
        // The numbers on screen: the readable form (1.234A), no sign, no "nan" or "inf".
        const std::regex readable(R"(\+?\d{1,3}(\.\d{3}[A-Z]+)?)");
        EXPECT_TRUE(std::regex_match(node(onCanvas(Const::CANVAS_GOLD_PATH) + "/Gold").label->text, readable))
            << node(onCanvas(Const::CANVAS_GOLD_PATH) + "/Gold").label->text;
        EXPECT_TRUE(std::regex_match(node(onCanvas(Const::CANVAS_GOLD_PATH) + "/SecondGold").label->text, readable))
            << node(onCanvas(Const::CANVAS_GOLD_PATH) + "/SecondGold").label->text;
        const auto dump = runner->dump();  // kept alive: the loop walks a member of it
        for (const auto& n : dump["nodes"]) {
            const std::string text = n.value("text", "");
            EXPECT_EQ(text.find("nan"), std::string::npos) << n["path"] << ": " << text;
            EXPECT_EQ(text.find("inf"), std::string::npos) << n["path"] << ": " << text;
        }
    }

    // The file the quit wrote loads, and holds sane values again.
    void expectSaneSaveFile() {
        start("LogoScene");
        run("wait-scene TITLE 60");
        EXPECT_EQ(SaveData::LoadReport().state, SaveLoadState::Loaded);
        expectSaneState("after the next start");
        runner.reset();
    }

    BigInt paid_on_return;       // gold from the title's tap until play: the return reward and play
    std::string return_message;  // of the return dialog; "" when none opened
};

TEST_F(HostileSaveTest, ValuesTheGameNeverWritesStartPlayAndSaveSanely) {
    struct Case {
        const char* what;
        std::function<void(SaveMap&)> edit;
    };
    const std::string huge_gold = "1" + std::string(5000, '0');
    const Case cases[] = {
        {"gold of 10^5000", [&](SaveMap& m) { m["gold"] = huge_gold; }},
        {"negative gold", [](SaveMap& m) { m["gold"] = "-123456789012345678901234567890"; }},
        {"gold that is no number", [](SaveMap& m) { m["gold"] = "12e5x"; }},
        {"levels above 100", [](SaveMap& m) { allFacilities(m, R"("lv":1000)"); }},
        {"levels below 0", [](SaveMap& m) { allFacilities(m, R"("lv":-7)"); }},
        {"levels at the int limit", [](SaveMap& m) { allFacilities(m, R"("lv":2147483647)"); }},
        {"negative timers",
         [](SaveMap& m) {
             m["skillSKILL1"] = R"({"count":1,"do_time":-100,"reset_time":-900})";
             m["skillSKILL2"] = R"({"count":-1,"do_time":-2147483648,"reset_time":-1})";
             m["treasure_appear_time"] = "-1E+30";
         }},
        {"timers far too long",
         [](SaveMap& m) {
             m["skillSKILL1"] = R"({"count":1,"do_time":2147483647,"reset_time":2147483647})";
             m["skillSKILL2"] = R"({"count":1,"do_time":99999999,"reset_time":99999999})";
             m["treasure_appear_time"] = "3.4E+38";
         }},
        {"timers that are no number",
         [](SaveMap& m) {
             m["treasure_appear_time"] = "NaN";
             m["skillSKILL3"] = R"({"count":"x","do_time":1.5,"reset_time":null})";
         }},
        {"counters at the int limit",
         [](SaveMap& m) {
             m["tap_count"] = "2147483647";
             m["play_time"] = "2147483647";
             m["treasure_count"] = "-5";
         }},
        {"volumes outside 0 to 1", [](SaveMap& m) { m["bgm_volume"] = "7"; m["se_volume"] = "-3"; }},
        {"end date far in the future", [](SaveMap& m) { m["end_date"] = dateFromNow(200 * 365 * kDay); }},
        {"end date far in the past", [](SaveMap& m) { m["end_date"] = dateFromNow(-1500 * 365 * kDay); }},
        {"end date that is no date", [](SaveMap& m) { m["end_date"] = "9223372036854775807"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepareSave(c.edit);
        const Loaded l = playAgain();
        // Time away pays at most three hours of gold a second, plus what running skills made.
        const BigInt most = l.second_gold * int(Const::RETURN_GAME_TIME_MAX) + l.second_gold * l.double_gold_left +
                            l.tap_gold * l.auto_tap_left * 10;
        EXPECT_GE(paid_on_return, 0);
        EXPECT_LE(paid_on_return, most + l.earned_meanwhile);
        expectSaneSaveFile();
        if (HasFatalFailure()) return;
    }
}

TEST_F(HostileSaveTest, TheClockMovedBetweenRunsPaysNothingBackwardsAndAtMostThreeHoursForward) {
    struct Case {
        const char* what;
        double shift;
        bool capped;  // the three-hour reward is paid in full
    };
    const Case cases[] = {
        {"set back a day", -kDay, false},
        {"set forward ten years", kTenYears, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A plain save of a player who earns gold every second and has both skills running.
        prepareSave([](SaveMap& m) {
            m["facilityANIMAL_1"] = R"({"no":1,"lv":15})";
            m["skillSKILL1"] = R"({"count":1,"do_time":100,"reset_time":800})";
            m["skillSKILL2"] = R"({"count":1,"do_time":100,"reset_time":800})";
        });
        const Loaded l = playAgain(c.shift);
        ASSERT_GT(l.second_gold, 0);
        EXPECT_GE(paid_on_return, 0);
        if (c.capped) {
            // Three hours of gold a second and the double-gold seconds left, as the dialog tells;
            // the automatic taps left are paid beside it.
            const int double_gold_left = l.double_gold_left - l.ticks_meanwhile;
            const BigInt reported = l.second_gold * (int(Const::RETURN_GAME_TIME_MAX) + double_gold_left);
            EXPECT_EQ(return_message, "お帰りなさい！\n留守の間に\n<color=#ffd700>" +
                                          Common::getReadableString(reported / Const::CALC_GOLD_COEFFICIENT) +
                                          " ゴールド</color>\n獲得しました!");
            const BigInt taps = l.tap_gold * (l.auto_tap_left - l.ticks_meanwhile) * 10;
            EXPECT_GE(paid_on_return, reported + taps);
            EXPECT_LE(paid_on_return, reported + taps + l.earned_meanwhile);
        } else {
            EXPECT_EQ(return_message, "");
            EXPECT_LE(paid_on_return, l.earned_meanwhile);
        }
        expectSaneSaveFile();
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace ougon::test
