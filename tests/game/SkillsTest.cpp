// The three skills of the menu bar: auto-tap and double gold run 180 s and recharge 900 s, shown on
// their buttons; the skill reset ends both recharges after a video watched to the end.
#include "game/RewardTestSupport.h"

#include "core/Common.h"
#include "screens/MenuController.h"

namespace ougon::test {
namespace {

using SkillsTest = RewardTest;

// Looks the button up in the active scene on each call, so a test that starts several games gets
// the node of the current one. The game scene must already be active, because the result is
// dereferenced at once.
Node& skillButton(SKILL_TYPE skill) {
    const std::string path = onCanvas(Const::CANVAS_MENUBUTTON_PATH) + "/Skill" + std::to_string(toInt(skill));
    return *SceneManager::instance().active()->findPath(path);
}
std::string skillText(SKILL_TYPE skill) { return skillButton(skill).find("Text")->label->text; }
std::string skillShadowText(SKILL_TYPE skill) { return skillButton(skill).find("TextK")->label->text; }
bool usable(SKILL_TYPE skill) { return skillButton(skill).button->interactable; }
std::string clickSkill(SKILL_TYPE skill) { return "click MenuButton/Skill" + std::to_string(toInt(skill)); }

TEST_F(SkillsTest, UsingASkillStartsItsEffectAndShowsTheRechargeOnItsButton) {
    for (SKILL_TYPE skill : {SKILL_TYPE::SKILL1, SKILL_TYPE::SKILL2}) {
        SCOPED_TRACE(name(skill));
        startPlaying();
        // Bound by reference, so the checks below read the live values after each run.
        const SkillData& data = UserData::skill_data[skill];
        ASSERT_TRUE(usable(skill));
        EXPECT_EQ(skillText(skill), "");
        // The play count is cumulative, so every sound check compares with a count taken just
        // before the press.
        const long confirms = timesPlayed("Sounds/SE9");

        run(clickSkill(skill));
        EXPECT_EQ(timesPlayed("Sounds/SE9"), confirms + 1);
        EXPECT_EQ(data.count, 1);
        EXPECT_EQ(data.do_time, 180);
        EXPECT_EQ(data.reset_time, 900);
        EXPECT_FALSE(usable(skill));
        EXPECT_EQ(skillText(skill), "15:00\nで復活");
        // The shadow is a separate label under its own node and has to be kept in step with the
        // front text.
        EXPECT_EQ(skillShadowText(skill), "15:00\nで復活");
        seconds(1.0);
        EXPECT_EQ(skillText(skill), "14:59\nで復活");

        // A press while it recharges does nothing at all (the engine does not click a disabled
        // button, and the skill itself refuses too).
        MenuController::instance->doSkill(skill);
        EXPECT_EQ(timesPlayed("Sounds/SE9"), confirms + 1);
        EXPECT_EQ(data.count, 1);
        // 900 less the one second that has passed: the refused press did not set the recharge back
        // to 900.
        EXPECT_EQ(data.reset_time, 899);

        // The ring around the button shows the recharge left, a tick for each twentieth.
        const Node& button = skillButton(skill);
        // Counts the active children named Tick, each comparison adding 0 or 1. It reads the nodes
        // anew at each call, so the same lambda serves after every wait.
        const auto lit = [&] {
            int n = 0;
            for (const auto& c : button.children()) n += c->name == "Tick" && c->activeSelf();
            return n;
        };
        // A twentieth of 900 s is 45 s. With 899 s left that is 19.98 twentieths, and a twentieth
        // just begun still shows its tick.
        EXPECT_EQ(lit(), 20);
        UserData::skill_data[skill].reset_time = 451;  // 451 of 900: ten twentieths and a bit
        seconds(1.0);
        // The second that passed took 451 to 450, which is exactly 10 x 45 s.
        EXPECT_EQ(lit(), 10);
        UserData::skill_data[skill].reset_time = 1;
        seconds(1.0);
        EXPECT_EQ(lit(), 0);
        EXPECT_TRUE(usable(skill));
    }
}

TEST_F(SkillsTest, BelowAMinuteTheRechargeShowsSecondsOnly) {
    startPlaying();
    UserData::skill_data[SKILL_TYPE::SKILL2].reset_time = 61;
    // Writing the field does not redraw the button, and the label is read before a second has
    // passed, so the redraw is asked for here.
    MenuController::instance->updateSkillButton(SKILL_TYPE::SKILL2);
    EXPECT_EQ(skillText(SKILL_TYPE::SKILL2), "1:01\nで復活");
    seconds(2.0);
    // 61 less two seconds is 59: the minutes and the colon go, and no "0:" is left in front.
    EXPECT_EQ(skillText(SKILL_TYPE::SKILL2), "59\nで復活");
    UserData::skill_data[SKILL_TYPE::SKILL2].reset_time = 1;
    seconds(1.0);
    EXPECT_EQ(UserData::skill_data[SKILL_TYPE::SKILL2].reset_time, 0);
    EXPECT_TRUE(usable(SKILL_TYPE::SKILL2));
    EXPECT_EQ(skillText(SKILL_TYPE::SKILL2), "");
}

TEST_F(SkillsTest, AutoTapTapsTenTimesASecondWithoutCountingTaps) {
    startPlaying();
    run(clickSkill(SKILL_TYPE::SKILL1));
    // Copies of the totals after the skill has started. What the taps earned is found below as a
    // difference from them.
    const BigInt gold = UserData::gold;
    const int ticks_before = UserData::play_time;
    const int taps = UserData::tap_count;
    const long digs = timesPlayed("Sounds/SE1");

    seconds(5.0);
    // The income per second is taken out by the ticks that really happened, since the 5 s waited
    // need not be assumed to hold exactly five.
    const BigInt per_tick_gold = UserData::second_gold * (UserData::play_time - ticks_before);
    const BigInt auto_gold = UserData::gold - gold - per_tick_gold;
    ASSERT_EQ(UserData::tap_gold, 200);  // the starting facilities
    // Integer division drops a remainder, so this holds only when the gold left over is a multiple
    // of 200.
    EXPECT_EQ(auto_gold / 200 * 200, auto_gold);  // whole taps
    const BigInt auto_taps = auto_gold / 200;
    // 5 s at ten taps a second is 50, with one tap of leeway at either end of the wait.
    EXPECT_GE(auto_taps, 49);
    EXPECT_LE(auto_taps, 51);
    EXPECT_EQ(UserData::tap_count, taps);
    EXPECT_EQ(timesPlayed("Sounds/SE1"), digs);
    EXPECT_TRUE(node("Canvas/SafeArea/TapPanel/TapSkillTime").activeSelf());
    EXPECT_EQ(node("Canvas/SafeArea/TapPanel/TapSkillTime/Text").label->text,
              "オート あと" + Common::getDateFormat(UserData::skill_data[SKILL_TYPE::SKILL1].do_time));
}

TEST_F(SkillsTest, AutoTapCountsTenTapsASecondAtEveryFrameRate) {
    // The display's rate, the rates at rest and without the focus, and frames longer than a tap.
    for (const double step : {1.0 / 60.0, 1.0 / 20.0, 1.0 / 8.0, 0.25, 0.5}) {
        SCOPED_TRACE(step);
        // A new directory for each rate, so no save carries over from the previous one.
        TempDir data;
        Options o = options("GameScene");
        o.data_dir = data.str();
        o.fixed_dt = step;
        start(o);
        run("wait-scene TITLE\ntap 375 700\nwait-scene GAME\n" + clickSkill(SKILL_TYPE::SKILL1));
        const BigInt gold = UserData::gold;
        const int ticks_before = UserData::play_time;
        const double game_time = runner->gameTime();

        seconds(10.0);
        const double elapsed = runner->gameTime() - game_time;
        const BigInt auto_gold = UserData::gold - gold - UserData::second_gold * (UserData::play_time - ticks_before);
        ASSERT_EQ(UserData::tap_gold, 200);
        const BigInt auto_taps = auto_gold / 200;
        // The expected number follows the game clock: 10 s elapsed allows 99 to 101 taps.
        EXPECT_GE(auto_taps, std::lround(elapsed * 10) - 1);
        EXPECT_LE(auto_taps, std::lround(elapsed * 10) + 1);
        runner.reset();  // saves into `data` before it goes
    }
}

TEST_F(SkillsTest, DoubleGoldDoublesExactly180Ticks) {
    startPlaying();
    const BigInt single = UserData::second_gold;
    run(clickSkill(SKILL_TYPE::SKILL2));
    int doubled = 0, singles_after = 0, ticks = 0;
    int last_tick = UserData::play_time;
    BigInt gold = UserData::gold;
    // 200 ticks outlast the effect by 20, which shows both the last doubled payment and the return
    // to single ones.
    while (ticks < 200) {
        frames(1);
        if (UserData::play_time == last_tick) continue;
        // No frame may hold two ticks: two single payments together would look like one doubled
        // payment.
        ASSERT_EQ(UserData::play_time, last_tick + 1);
        const BigInt paid = UserData::gold - gold;
        if (paid == single * 2) {
            // Doubled ticks must form one unbroken run from the first tick on, so the total of 180
            // is also the length of the effect.
            EXPECT_EQ(singles_after, 0) << "doubled again after the effect ended";
            ++doubled;
            EXPECT_TRUE(node("Canvas/SafeArea/TapPanel/GoldSkillTime").activeSelf());
        } else {
            ASSERT_EQ(paid, single);
            ++singles_after;
        }
        last_tick = UserData::play_time;
        // The baseline moves only on a tick, so each difference covers exactly one payment.
        gold = UserData::gold;
        ++ticks;
    }
    EXPECT_EQ(doubled, 180);
    EXPECT_EQ(UserData::skill_data[SKILL_TYPE::SKILL2].do_time, 0);
    EXPECT_FALSE(node("Canvas/SafeArea/TapPanel/GoldSkillTime").activeSelf());
}

TEST_F(SkillsTest, TheSkillResetNeedsSomethingToReset) {
    startPlaying();
    const long confirms = timesPlayed("Sounds/SE9");
    // Neither of the other skills has been used, so there is no recharge to end: the press is not
    // counted and no video opens.
    run(clickSkill(SKILL_TYPE::SKILL3));
    EXPECT_EQ(timesPlayed("Sounds/SE9"), confirms);
    EXPECT_EQ(UserData::skill_data[SKILL_TYPE::SKILL3].count, 0);
    EXPECT_FALSE(videoShowing());
    EXPECT_TRUE(usable(SKILL_TYPE::SKILL3));
    // The press says why nothing happened, for a moment.
    seconds(0.5);
    EXPECT_EQ(toastShown(), "リセットするスキルがありません");
    seconds(2.5);
    EXPECT_EQ(toastShown(), "");
}

TEST_F(SkillsTest, TheSkillResetEndsBothRechargesOnlyAfterAFinishedVideo) {
    // `ads` is handed to startPlaying and selects how the video turns out; `log` is the line that
    // outcome must leave.
    struct Case {
        const char* ads;
        bool reset;
        const char* log;
    };
    const Case cases[] = {
        {"finish", true, "スキルリセット 再生完了"},
        {"skip", false, "スキルリセット スキップしたよ"},
        {"fail", false, "スキルリセット なんかエラー"},
        {"unavailable", false, "ADerror"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads);
        startPlaying(c.ads);
        // Puts one recharge in progress, without which the reset skill refuses the press.
        run(clickSkill(SKILL_TYPE::SKILL1));
        // Drops earlier lines, so one left by the previous case cannot satisfy the check for this
        // one.
        DevLog::clearRecent();
        const long confirms = timesPlayed("Sounds/SE9");

        run(clickSkill(SKILL_TYPE::SKILL3));
        EXPECT_EQ(timesPlayed("Sounds/SE9"), confirms + 1);
        // The use is counted at the press, whatever becomes of the video.
        EXPECT_EQ(UserData::skill_data[SKILL_TYPE::SKILL3].count, 1);
        EXPECT_EQ(GameData::scene, SCENE::GAME);  // no dialog is involved
        seconds(0.5);
        EXPECT_EQ(toastShown(), std::string(c.ads) == "unavailable" ? "動画を準備できませんでした" : "");
        watchVideo();
        EXPECT_TRUE(logged(c.log));

        const SkillData& auto_tap = UserData::skill_data[SKILL_TYPE::SKILL1];
        EXPECT_GT(auto_tap.do_time, 0);  // a running effect goes on either way
        EXPECT_EQ(usable(SKILL_TYPE::SKILL1), c.reset);
        // The reset skill starts its own recharge only when the video was finished; after any
        // other outcome it can be pressed again.
        EXPECT_EQ(usable(SKILL_TYPE::SKILL3), !c.reset);
        if (c.reset) {
            EXPECT_EQ(auto_tap.reset_time, 0);
            EXPECT_EQ(skillText(SKILL_TYPE::SKILL1), "");
            EXPECT_EQ(skillText(SKILL_TYPE::SKILL3), "30:00\nで復活");
            // Used again with 100 s of effect left: 180 s more.
            UserData::skill_data[SKILL_TYPE::SKILL1].do_time = 100;
            run(clickSkill(SKILL_TYPE::SKILL1));
            // The new 180 s are added to the 100 s still running; replacing them would give 180.
            EXPECT_EQ(auto_tap.do_time, 280);
        } else {
            // Still counting down from 900, less the few seconds spent on the toast and the video.
            EXPECT_GT(auto_tap.reset_time, 890);
            EXPECT_EQ(UserData::skill_data[SKILL_TYPE::SKILL3].reset_time, 0);
        }
    }
}

}  // namespace
}  // namespace ougon::test
