// Coming back after time away: gold per second for up to three hours, the return dialog from one
// minute on, the video that doubles it (or, skipped, failed or missing, does not), the skill and
// chest timers run down, and a clock set back that pays nothing.
#include "game/RewardTestSupport.h"

#include <functional>

#include "data/DateTicks.h"
#include "services/DialogManager.h"

namespace ougon::test {
namespace {

using ReturnRewardTest = RewardTest;

std::string returnMessage(const std::string& amount) {
    return "お帰りなさい！\n留守の間に\n<color=#ffd700>" + amount + " ゴールド</color>\n獲得しました!";
}

TEST_F(ReturnRewardTest, AwayUnderAMinuteAMinuteAndFiveHours) {
    struct Case {
        double away;
        bool dialog;
        int paid;             // internal units
        const char* amount;   // as the dialog reports it
        int cooldown_left;    // of a skill that had 900 s to go
        float chest_wait;     // of a chest timer that had 20000 s to go
    };
    const Case cases[] = {
        {59.9, false, 0, "", 841, 19941.f},
        {60.0, true, 28800, "288", 840, 19940.f},
        {5 * 3600.0, true, 5184000, "51.840A", 0, 9200.f},  // gold capped at 3 h, the chest at 3 h too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("away " + std::to_string(c.away) + " s");
        startPlaying();
        ownAnimalsEarning480();
        UserData::skill_data[SKILL_TYPE::SKILL1].reset_time = 900;
        UserData::treasure_appear_time = 20000.f;
        const BigInt gold = UserData::gold;
        const long chimes = timesPlayed("Sounds/SE8");

        away(c.away);
        EXPECT_EQ(UserData::gold, gold + c.paid);
        EXPECT_EQ(shown("DialogReturn"), c.dialog);
        EXPECT_EQ(backdropOn(), c.dialog);
        EXPECT_EQ(GameData::scene, c.dialog ? SCENE::DIALOG : SCENE::GAME);
        EXPECT_EQ(timesPlayed("Sounds/SE8"), chimes + (c.dialog ? 1 : 0));
        if (c.dialog) {
            EXPECT_EQ(message("DialogReturn"), returnMessage(c.amount));
        }
        EXPECT_EQ(UserData::skill_data[SKILL_TYPE::SKILL1].reset_time, c.cooldown_left);
        EXPECT_EQ(node(onCanvas(Const::CANVAS_MENUBUTTON_PATH) + "/Skill1").button->interactable, c.cooldown_left == 0);
        EXPECT_FLOAT_EQ(UserData::treasure_appear_time, c.chest_wait);
    }
}

TEST_F(ReturnRewardTest, AClockSetBackPaysNothingAndRunsNoTimerBackwards) {
    startPlaying();
    ownAnimalsEarning480();
    SkillData& double_gold = UserData::skill_data[SKILL_TYPE::SKILL2];
    double_gold.do_time = 100;
    double_gold.reset_time = 900;
    UserData::treasure_appear_time = 100.f;
    const BigInt gold = UserData::gold;

    away(-600);
    EXPECT_EQ(UserData::gold, gold);
    EXPECT_EQ(double_gold.do_time, 100);
    EXPECT_EQ(double_gold.reset_time, 900);
    EXPECT_FLOAT_EQ(UserData::treasure_appear_time, 100.f);
    EXPECT_FALSE(shown("DialogReturn"));
    EXPECT_EQ(GameData::scene, SCENE::GAME);
}

// In one run: the clock set back a day and more, 3 s of play (saved with the early stamp), the
// clock put right during a trip away. Only the 3 s between count; a real hour away after it pays
// in full.
TEST_F(ReturnRewardTest, AClockSetBackAndPutRightPaysOnlyTheTimeBetween) {
    startPlaying();
    ownAnimalsEarning480();
    SkillData& double_gold = UserData::skill_data[SKILL_TYPE::SKILL2];
    double_gold.reset_time = 900;

    away(-100000);
    seconds(3);
    ASSERT_TRUE(waitUntil([] { return SaveData::UnchangedSinceSave(); }, 4)) << "a save of the early stamp";
    const int cooldown = double_gold.reset_time;
    const BigInt gold = UserData::gold;
    away(100000);
    EXPECT_FALSE(shown("DialogReturn"));
    EXPECT_EQ(UserData::gold, gold);
    EXPECT_NEAR(cooldown - double_gold.reset_time, 3, 1);

    away(3600);
    ASSERT_TRUE(shown("DialogReturn"));
    EXPECT_EQ(UserData::gold, gold + BigInt(480 * 3600));
}

TEST_F(ReturnRewardTest, RunningSkillsPayForTheirSecondsAway) {
    struct Case {
        SKILL_TYPE skill;
        int do_time;
        double away;
        int reported;  // in the dialog, and what a video doubles
        int extra;     // automatic taps, paid outside the report
        const char* amount;
    };
    // Gold per tap is 200 with the starting facilities.
    const Case cases[] = {
        {SKILL_TYPE::SKILL2, 100, 300, 480 * (300 + 100), 0, "1.920A"},
        {SKILL_TYPE::SKILL1, 50, 600, 480 * 600, 200 * 50 * 10, "2.880A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(name(c.skill));
        startPlaying();
        ownAnimalsEarning480();
        ASSERT_EQ(UserData::tap_gold, 200);
        UserData::skill_data[c.skill].do_time = c.do_time;
        const BigInt gold = UserData::gold;

        away(c.away);
        EXPECT_EQ(UserData::skill_data[c.skill].do_time, 0);
        EXPECT_EQ(UserData::gold, gold + c.reported + c.extra);
        EXPECT_EQ(message("DialogReturn"), returnMessage(c.amount));

        const BigInt before_video = UserData::gold;
        const int ticks_before = UserData::play_time;
        run("click DialogReturn/ButtonYes");
        watchVideo();
        const int ticks = UserData::play_time - ticks_before;
        EXPECT_EQ(UserData::gold, before_video + c.reported + BigInt(480) * ticks);
    }
}

TEST_F(ReturnRewardTest, TheVideoDoublesOnlyWhenWatchedToTheEndAndPlayAlwaysResumes) {
    struct Case {
        const char* ads;
        bool video;       // a video plays for a while (a failing one ends in the frame it starts)
        bool doubled;
        const char* told;  // the message after the video; nullptr: no dialog, straight back to play
        const char* log;
    };
    const std::string thanks = "ありがとう！\nさらに\n<color=#ffd700>288 ゴールド</color>\n獲得しました！";
    const Case cases[] = {
        {"finish", true, true, thanks.c_str(), "復帰 再生完了"},
        {"skip", true, false, "動画を最後まで見ると\nボーナスがもらえます", "復帰 スキップしたよ"},
        {"fail", false, false, "動画を再生できませんでした\n受け取ったゴールドはそのままです", "復帰 なんかエラー"},
        {"unavailable", false, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads);
        startPlaying(c.ads);
        ownAnimalsEarning480();
        away(60);
        ASSERT_TRUE(shown("DialogReturn"));
        DevLog::clearRecent();
        const long confirms = timesPlayed("Sounds/SE9");
        const BigInt gold = UserData::gold;
        const int ticks_before = UserData::play_time;

        run("click DialogReturn/ButtonYes");
        EXPECT_EQ(timesPlayed("Sounds/SE9"), confirms + 1);
        EXPECT_FALSE(shown("DialogReturn"));
        EXPECT_EQ(videoShowing(), c.video);
        if (c.video) {
            EXPECT_FALSE(backdropOn());
            EXPECT_EQ(GameData::scene, SCENE::DIALOG);
        }
        if (!c.told) {
            EXPECT_EQ(GameData::scene, SCENE::GAME);
        }
        watchVideo();
        const int ticks = UserData::play_time - ticks_before;
        EXPECT_EQ(UserData::gold, gold + (c.doubled ? 28800 : 0) + BigInt(480) * ticks);

        if (c.told) {
            EXPECT_TRUE(logged("復帰 コールバック"));
            EXPECT_TRUE(logged(c.log));
            ASSERT_TRUE(shown("DialogNormal"));
            EXPECT_EQ(message("DialogNormal"), c.told);
            EXPECT_EQ(GameData::scene, SCENE::DIALOG);
            run("click DialogNormal/ButtonNo");
        } else {
            EXPECT_FALSE(logged("復帰 コールバック"));
            EXPECT_FALSE(shown("DialogNormal"));
        }
        EXPECT_EQ(GameData::scene, SCENE::GAME);
        EXPECT_EQ(GameData::dialog_type, DIALOG_TYPE::NONE);
        EXPECT_FALSE(backdropOn());
    }
}

TEST_F(ReturnRewardTest, NothingToDoubleGoesStraightBackToPlayAfterTheVideo) {
    startPlaying();
    UserData::facility_data.at(FACILITY_TYPE::ANIMAL).at(1).lv = 0;
    UserData::calcAddGold();
    ASSERT_EQ(UserData::second_gold, 0);
    away(60);
    EXPECT_EQ(message("DialogReturn"), returnMessage("0"));

    run("click DialogReturn/ButtonYes");
    ASSERT_TRUE(videoShowing());
    watchVideo();
    EXPECT_TRUE(logged("復帰 コールバック"));
    EXPECT_FALSE(shown("DialogNormal"));
    EXPECT_EQ(GameData::scene, SCENE::GAME);
    EXPECT_EQ(GameData::dialog_type, DIALOG_TYPE::NONE);
}

TEST_F(ReturnRewardTest, AnOpenListClosesFirstAndTheDialogKeepsTheGameWaiting) {
    startPlaying();
    run("click MenuButton/Menu1");
    seconds(0.7);
    ASSERT_EQ(GameData::scene, SCENE::MENU);

    away(120);
    EXPECT_TRUE(shown("DialogReturn"));
    seconds(1.0);  // the list has slid away meanwhile
    EXPECT_FALSE(node(onCanvas(Const::CANVAS_MENULIST_PATH)).activeSelf());
    EXPECT_EQ(GameData::menu_type, MENU_TYPE::NONE);
    EXPECT_EQ(GameData::scene, SCENE::DIALOG);
    EXPECT_TRUE(shown("DialogReturn"));

    run("click DialogReturn/ButtonNo");
    EXPECT_EQ(GameData::scene, SCENE::GAME);
}

// A return while something is still moving (a list sliding in or out, the title leaving): the
// move ends under the return dialog without taking the game out of DIALOG, and
// closing the dialog, after the move or during it, lands where the screen is.
TEST_F(ReturnRewardTest, AReturnDuringAMoveKeepsItsDialogAndThenLandsWhereTheScreenIs) {
    struct Case {
        const char* name;
        std::function<void()> begin_move;  // a game that is in the middle of the move
        SCENE during;                       // the state while it moves
        SCENE after;                        // the state once it has ended
        const char* list;                   // the list left open, if any
        MENU_TYPE menu_type;
    };
    const auto playWith480 = [this](const std::string& script) {
        startPlaying();
        ownAnimalsEarning480();
        run(script);
    };
    const auto restartWith480 = [this](const std::string& script) {
        clearData();
        prepareSave([] {
            ownAnimalsEarning480();
            UserData::play_time = 6;  // the title checks the time away when it has gone
        });
        start("GameScene");
        run(script);
    };
    const Case cases[] = {
        {"shop opening", [&] { playWith480("click MenuButton/Menu1\nwait 0.2"); }, SCENE::MENU_MOVE, SCENE::MENU,
         "MenuList", MENU_TYPE::MENU},
        {"missions opening", [&] { playWith480("click MenuButton/Menu2\nwait 0.2"); }, SCENE::MENU_MOVE,
         SCENE::MENU, "MissionList", MENU_TYPE::MISSION},
        {"options opening", [&] { playWith480("click MenuButton/Menu3\nwait 0.2"); }, SCENE::MENU_MOVE,
         SCENE::MENU, "Option", MENU_TYPE::OPTION},
        {"shop closing",
         [&] { playWith480("click MenuButton/Menu1\nwait-scene MENU\nclick MenuList/TabButton/MenuClose\nwait 0.2"); },
         SCENE::MENU_MOVE, SCENE::GAME, nullptr, MENU_TYPE::NONE},
        {"title leaving", [&] { restartWith480("wait-scene TITLE\ntap 375 700\nwait 0.3"); }, SCENE::MENU_MOVE,
         SCENE::GAME, nullptr, MENU_TYPE::NONE},
    };
    for (const Case& c : cases) {
        for (const bool closed_during_move : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (closed_during_move ? ", dialog closed during the move" : ""));
            c.begin_move();
            ASSERT_EQ(GameData::scene, c.during);
            const BigInt gold = UserData::gold;
            const int ticks_before = UserData::play_time;

            away(120);
            ASSERT_TRUE(shown("DialogReturn"));
            EXPECT_EQ(GameData::scene, SCENE::DIALOG);
            if (closed_during_move) {
                run("click DialogReturn/ButtonNo");
                EXPECT_EQ(GameData::scene, c.during);
                seconds(2.0);
            } else {
                seconds(2.0);  // every move has ended under the dialog
                EXPECT_EQ(GameData::scene, SCENE::DIALOG);
                EXPECT_EQ(GameData::dialog_type, DIALOG_TYPE::RETURN);
                EXPECT_TRUE(shown("DialogReturn"));
                run("click DialogReturn/ButtonNo");
            }
            EXPECT_EQ(GameData::scene, c.after);
            EXPECT_EQ(GameData::menu_type, c.menu_type);
            for (const char* list : {"MenuList", "MissionList", "Option"}) {
                const bool open = c.list && std::string(c.list) == list;
                EXPECT_EQ(node(onCanvas(Const::CANVAS_MENUPANEL_PATH) + "/" + list).activeSelf(), open) << list;
            }
            // Paid once, also when the title checks again as it goes.
            const int ticks = UserData::play_time - ticks_before;
            EXPECT_EQ(UserData::gold, gold + 480 * 120 + BigInt(480) * ticks);
        }
    }
}

TEST_F(ReturnRewardTest, AnOpenDialogClosesAsWithItsNoButtonFirst) {
    startPlaying();
    DialogManager::instance->openDialog(DIALOG_TYPE::NORMAL, "テスト");
    const long cancels = timesPlayed("Sounds/SE10");

    away(120);
    EXPECT_FALSE(shown("DialogNormal"));
    EXPECT_TRUE(shown("DialogReturn"));
    EXPECT_TRUE(backdropOn());
    EXPECT_EQ(timesPlayed("Sounds/SE10"), cancels + 1);
    EXPECT_EQ(GameData::scene, SCENE::DIALOG);
    EXPECT_EQ(GameData::dialog_type, DIALOG_TYPE::RETURN);
}

TEST_F(ReturnRewardTest, AfterARestartTheTitlePaysWhenItClosesOnceSomeTimeWasPlayed) {
    struct Case {
        const char* back_on;  // where the player comes back before play: nothing is paid there
        const char* script;
        int play_time;
        bool pays;
    };
    const Case cases[] = {
        {"title", "wait-scene TITLE", 5, false},
        {"title", "wait-scene TITLE", 6, true},
        {"feed panel fading in", "wait 0.5", 6, true},
        // Before the title the player's return is left to the title, whatever the play time.
        {"feed panel fading in", "wait 0.5", 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("back on the ") + c.back_on + ", play time " + std::to_string(c.play_time));
        clearData();
        prepareSave([&] {
            ownAnimalsEarning480();
            UserData::play_time = c.play_time;
        });
        start("GameScene");
        run(c.script);
        const BigInt gold = UserData::gold;
        away(120);  // before play: nothing yet
        EXPECT_EQ(UserData::gold, gold);
        EXPECT_FALSE(shown("DialogReturn"));

        run("wait-scene TITLE\nclock +18000\ntap 375 700");
        const int ticks_before = UserData::play_time;
        ASSERT_TRUE(waitUntil([] { return !node(onCanvas(Const::CANVAS_TITLEPANEL_PATH)).activeSelf(); }, 3.0));
        const int ticks = UserData::play_time - ticks_before;
        EXPECT_EQ(shown("DialogReturn"), c.pays);
        EXPECT_EQ(UserData::gold, gold + (c.pays ? 5184000 : 0) + BigInt(480) * ticks);
        if (c.pays) {
            EXPECT_EQ(message("DialogReturn"), returnMessage("51.840A"));
        }
    }
}

// The trip to the background before the title is what is paid, not the time since the last run
// (which the title pays only once some play was saved), also when nothing had changed to save.
TEST_F(ReturnRewardTest, AReturnBeforeTheTitleIsPaidFromTheTripNotFromTheLastRun) {
    prepareSave([] {
        ownAnimalsEarning480();
        UserData::play_time = 5;
    });
    SaveData::SetString("end_date", std::to_string(DateTicks::toBinary(Clock::now() - std::chrono::hours(2))));
    SaveData::Save();
    start("GameScene");
    run("wait 0.5");
    away(30);
    run("wait-scene TITLE\ntap 375 700");
    ASSERT_TRUE(waitUntil([] { return !node(onCanvas(Const::CANVAS_TITLEPANEL_PATH)).activeSelf(); }, 3.0));
    EXPECT_FALSE(shown("DialogReturn")) << "30 s away pay no dialog";
}

}  // namespace
}  // namespace ougon::test
