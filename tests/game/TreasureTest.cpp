// Treasure chests: one comes when the wait runs out during play (never on the title, in a list or
// a dialog, never a second one); a tap on it offers a video that, watched to the end, pays 10000
// times the gold per tap. Whatever the video's result the chest then goes; declining keeps it.
#include "game/RewardTestSupport.h"

#include "platform/EventSystem.h"
#include "services/DialogManager.h"
#include "world/TreasureController.h"

namespace ougon::test {
namespace {

// Drives the chest through the real game loop: a test starts play, shortens the wait held in
// UserData, lets frames run, and counts the nodes under TreasureManager to see whether a chest
// came. From there clicks lead through DialogTreasure to the video and its result dialog. The
// outcome is read from the static UserData and GameData, from sound counts and from the log. Those
// are running values, so tests take a copy just before the step they check. Gold also grows by
// second_gold per tick of play_time, which the expected sums have to include.
class TreasureTest : public RewardTest {
protected:
    // A node already marked destroyed can still be listed among the children, so it is skipped;
    // the result is the number of chests that are really there.
    static int chestsOnField() {
        int n = 0;
        for (auto& c : node("TreasureManager").children())
            if (!c->destroyed()) ++n;
        return n;
    }
    static bool chestOnField() { return chestsOnField() == 1; }
    static float waitLeft() { return UserData::treasure_appear_time; }
};

class TreasureOnField : public TreasureTest {
protected:
    // Sets a wait shorter than one frame, so a single frame of play brings the chest. The ASSERT
    // leaves only this helper when it fails, and the calling test would go on.
    void spawnChest(const std::string& ads = "finish") {
        startPlaying(ads);
        UserData::treasure_appear_time = 0.01f;
        frames(1);
        ASSERT_TRUE(chestOnField());
    }
};

// Each blocked state gets 0.5 s of wait and 2 s of time, four times what a chest would need, so a
// wait that ran there at all would show up both in the value and as a chest.
TEST_F(TreasureTest, TheWaitRunsDownOnlyDuringPlay) {
    start("GameScene");
    run("wait-scene TITLE");
    UserData::treasure_appear_time = 0.5f;
    seconds(2.0);
    EXPECT_FLOAT_EQ(waitLeft(), 0.5f) << "on the title";

    run("tap 375 700\nwait-scene GAME");
    run("click MenuButton/Menu1");
    UserData::treasure_appear_time = 0.5f;
    seconds(2.0);
    EXPECT_FLOAT_EQ(waitLeft(), 0.5f) << "with a list open";
    run("click MenuList/TabButton/MenuClose\nwait-scene GAME");

    DialogManager::instance->openDialog(DIALOG_TYPE::NORMAL, "テスト");
    UserData::treasure_appear_time = 0.5f;
    seconds(2.0);
    EXPECT_FLOAT_EQ(waitLeft(), 0.5f) << "with a dialog open";
    EXPECT_EQ(chestsOnField(), 0);
    run("click DialogNormal/ButtonNo");  // its press frame still belongs to the dialog

    // The 0.5 s set under the dialog is still whole here: after 0.45 s about 0.05 s is left and no
    // chest may show, and the next 0.1 s crosses zero.
    seconds(0.45);
    EXPECT_EQ(chestsOnField(), 0);
    seconds(0.1);
    ASSERT_TRUE(chestOnField());
    EXPECT_EQ(GameData::treasure_conut, 1);
    EXPECT_EQ(node("TreasureManager/Treasure").sprite->order, 6000);
    // The spawn has already set the next wait. The lower bound is a little under 90 because some
    // of the last 0.1 s has run off the new value.
    EXPECT_GE(waitLeft(), 89.9f);
    EXPECT_LE(waitLeft(), 180.f);
}

// The second wait of 0.1 s runs out well within the 0.5 s, while the first chest still stands.
// Both the nodes and the counter must stay at 1.
TEST_F(TreasureOnField, ASecondChestNeverComesWhileOneIsThere) {
    spawnChest();
    UserData::treasure_appear_time = 0.1f;
    seconds(0.5);
    EXPECT_EQ(chestsOnField(), 1);
    EXPECT_EQ(GameData::treasure_conut, 1);
    EXPECT_GE(waitLeft(), 89.f);  // the wait simply starts again
}

TEST_F(TreasureOnField, TheChestIsInTheStartingViewAndItsTapEarnsNoFieldGold) {
    spawnChest();
    const Rect r = EventSystem::screenRect(node("TreasureManager/Treasure"));
    EXPECT_GE(r.x, 0.f);
    EXPECT_LE(r.x + r.w, 750.f);
    EXPECT_GE(r.y, 0.f);
    EXPECT_LE(r.y + r.h, 1334.f - 150.f);  // above the menu bar
    const int taps = UserData::tap_count;
    const long digs = timesPlayed("Sounds/SE1");
    const long chimes = timesPlayed("Sounds/SE8");

    // The chest lies over the field, so the same tap could also count as digging. An unchanged
    // tap_count and SE1 count show that the chest alone took it.
    run("click TreasureManager/Treasure");
    EXPECT_EQ(UserData::tap_count, taps);
    EXPECT_EQ(timesPlayed("Sounds/SE1"), digs);
    EXPECT_EQ(timesPlayed("Sounds/SE8"), chimes + 1);
    EXPECT_TRUE(shown("DialogTreasure"));
    EXPECT_EQ(message("DialogTreasure"), "宝箱を発見しました！");
    EXPECT_EQ(GameData::scene, SCENE::DIALOG);
    EXPECT_EQ(GameData::dialog_type, DIALOG_TYPE::TREASURE);
}

TEST_F(TreasureOnField, ATapOnTheChestOpensItOnlyDuringPlay) {
    spawnChest();
    run("click MenuButton/Menu1");  // the list is still sliding in
    ASSERT_EQ(GameData::scene, SCENE::MENU_MOVE);
    // Calls the controller directly instead of clicking, so that its own check of the scene is
    // what refuses, and not the list covering the chest.
    node("TreasureManager/Treasure").controller<TreasureController>()->getTreasure();
    EXPECT_FALSE(shown("DialogTreasure"));
    EXPECT_EQ(GameData::scene, SCENE::MENU_MOVE);
}

TEST_F(TreasureOnField, DecliningKeepsTheChestAndTheNextTapPricesItAnew) {
    spawnChest();
    run("click TreasureManager/Treasure");
    const long cancels = timesPlayed("Sounds/SE10");
    run("click DialogTreasure/ButtonNo");
    EXPECT_EQ(timesPlayed("Sounds/SE10"), cancels + 1);
    EXPECT_EQ(GameData::scene, SCENE::GAME);
    EXPECT_TRUE(chestOnField());
    EXPECT_EQ(GameData::treasure_conut, 1);

    // More gold per tap since the first look: the offer follows.
    UserData::facility_data.at(FACILITY_TYPE::HUMAN).at(1).lv = 11;
    // tap_gold is derived from the facility levels, so a changed level has no effect until this
    // recalculation.
    UserData::calcAddGold();
    ASSERT_EQ(UserData::tap_gold, 400);
    run("click TreasureManager/Treasure\nclick DialogTreasure/ButtonYes");
    const BigInt gold = UserData::gold;
    const int ticks_before = UserData::play_time;
    watchVideo();
    // The price follows the new rate: 400 x 10000 = 4000000 internal units. The ticks that passed
    // during the video are added on top.
    EXPECT_EQ(UserData::gold, gold + 400 * 10000 + UserData::second_gold * (UserData::play_time - ticks_before));
}

TEST_F(TreasureTest, TheVideoPaysOnlyWhenWatchedToTheEndAndTheChestGoesUnlessTheVideoFailed) {
    struct Case {
        const char* ads;
        bool result;  // a result arrives (a video could be shown)
        bool paid;
        const char* told;
        const char* log;
        bool chest_stays;  // for another try: the player is not to blame for a video that fails
    };
    // 200 per tap with the starting facilities: 2000000 internal units, 20000 gold.
    const std::string found = "宝箱から\n<color=#ffd700>20.000A ゴールド</color>\n獲得しました！";
    // The pointer taken from found stays valid because that string is declared before the table
    // and is not changed afterwards. The "unavailable" row has null texts, which must not be read.
    const Case cases[] = {
        {"finish", true, true, found.c_str(), "宝箱 再生完了", false},
        {"skip", true, false, "動画を最後まで見ると\nボーナスがもらえます", "宝箱 スキップしたよ", false},
        {"fail", true, false, "動画を再生できませんでした\n宝箱はそのまま残っています", "宝箱 なんかエラー", true},
        {"unavailable", false, false, nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads);
        // Play is started anew for each row, and treasure_count is expected to be exactly 1 or 0
        // afterwards, so nothing may carry over from the row before.
        startPlaying(c.ads);
        ASSERT_EQ(UserData::tap_gold, 200);
        UserData::treasure_appear_time = 0.01f;
        frames(1);
        ASSERT_TRUE(chestOnField());
        run("click TreasureManager/Treasure");
        // Empties the log, so the lines looked for below can only come from this row's video.
        DevLog::clearRecent();
        const long confirms = timesPlayed("Sounds/SE9");
        const BigInt gold = UserData::gold;
        const int ticks_before = UserData::play_time;

        run("click DialogTreasure/ButtonYes");
        EXPECT_EQ(timesPlayed("Sounds/SE9"), confirms + 1);
        EXPECT_FALSE(shown("DialogTreasure"));
        seconds(0.5);
        // Only a video that could not be shown at all gives a toast; the other outcomes are told
        // in a dialog once the result arrives.
        EXPECT_EQ(toastShown(), c.result ? "" : "動画を準備できませんでした");
        watchVideo();
        const BigInt ticks_gold = UserData::second_gold * (UserData::play_time - ticks_before);
        EXPECT_EQ(UserData::gold, gold + (c.paid ? 2000000 : 0) + ticks_gold);
        EXPECT_EQ(UserData::treasure_count, c.paid ? 1 : 0);

        // Splits on whether a callback is due. Without one there is no result dialog to close, and
        // the chest and its counter stay as they were.
        if (c.result) {
            EXPECT_TRUE(logged("宝箱 コールバック"));
            EXPECT_TRUE(logged(c.log));
            EXPECT_EQ(chestsOnField(), c.chest_stays ? 1 : 0);
            EXPECT_EQ(GameData::treasure_conut, c.chest_stays ? 1 : 0);
            if (!c.chest_stays) {
                EXPECT_GE(waitLeft(), 89.f);
            }
            ASSERT_TRUE(shown("DialogNormal"));
            EXPECT_EQ(message("DialogNormal"), c.told);
            run("click DialogNormal/ButtonNo");
        } else {
            EXPECT_TRUE(chestOnField());
            EXPECT_EQ(GameData::treasure_conut, 1);
            EXPECT_FALSE(shown("DialogNormal"));
        }
        EXPECT_EQ(GameData::scene, SCENE::GAME);
        EXPECT_FALSE(backdropOn());
    }
}

// At level 0 the gold per tap is 0, so the offer is 0 x 10000 = 0. The callback still runs but
// opens no dialog, so the scene has to be back at GAME without a click from the player.
TEST_F(TreasureOnField, AChestOfferingNothingLeavesPlayGoingOn) {
    spawnChest();
    UserData::facility_data.at(FACILITY_TYPE::HUMAN).at(1).lv = 0;
    UserData::calcAddGold();
    ASSERT_EQ(UserData::tap_gold, 0);
    run("click TreasureManager/Treasure\nclick DialogTreasure/ButtonYes");
    watchVideo();
    EXPECT_TRUE(logged("宝箱 コールバック"));
    EXPECT_FALSE(shown("DialogNormal"));
    EXPECT_EQ(GameData::scene, SCENE::GAME);
    EXPECT_TRUE(chestOnField());
}

TEST_F(TreasureOnField, BackAfterTenMinutesTheNextFrameOfPlayBringsTheChestThatWasDue) {
    spawnChest();
    run("click TreasureManager/Treasure\nclick DialogTreasure/ButtonYes");
    watchVideo();
    run("click DialogNormal/ButtonNo");
    // The first chest must be gone, or the wait running out would bring no new one.
    ASSERT_EQ(chestsOnField(), 0);
    UserData::treasure_appear_time = 120.f;
    // Ten minutes away use up far more than the 120 s left, so the wait falls below zero. The
    // chest itself comes only after the return dialog is closed and a frame of play has run.
    away(600);
    EXPECT_LT(waitLeft(), 0.f);
    run("click DialogReturn/ButtonNo");
    frames(1);
    EXPECT_TRUE(chestOnField());
    EXPECT_GE(waitLeft(), 89.f);
}

}  // namespace
}  // namespace ougon::test
