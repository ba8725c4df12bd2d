// The dialogs themselves: YES bound anew at each opening, NO always back to play, the backdrop that
// keeps taps off the field, and the two tries of Ad::playAd.
#include "game/RewardTestSupport.h"

#include <functional>
#include <vector>

#include "platform/EventSystem.h"
#include "services/Ad.h"
#include "services/DialogManager.h"

namespace ougon::test {
namespace {

using DialogTest = RewardTest;

TEST_F(DialogTest, YesIsBoundAnewAtEachOpening) {
    startPlaying();
    std::vector<std::string> results;
    DialogManager::instance->openDialog(DIALOG_TYPE::RETURN, "一回目", [&](AdResult) { results.push_back("first"); });
    DialogManager::instance->openDialog(DIALOG_TYPE::RETURN, "二回目", [&](AdResult) { results.push_back("second"); });
    EXPECT_EQ(message("DialogReturn"), "二回目");
    run("click DialogReturn/ButtonYes");
    watchVideo();
    EXPECT_EQ(results, std::vector<std::string>{"second"});
}

TEST_F(DialogTest, NoOnAHiddenDialogStillSoundsAndReturnsToPlay) {
    struct Case {
        const char* before;
        std::function<void()> play;  // what the game went through first, ending in GAME
    };
    const Case cases[] = {
        {"nothing", [] {}},
        // The last dialog covered an open list and went back to it; that list has closed since.
        {"a dialog over an open list",
         [this] {
             run("click MenuButton/Menu1\nwait-scene MENU");
             DialogManager::instance->openDialog(DIALOG_TYPE::NORMAL, "テスト");
             run("click DialogNormal/ButtonNo");
             ASSERT_EQ(GameData::scene, SCENE::MENU);
             run("click MenuList/TabButton/MenuClose\nwait-scene GAME");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        startPlaying();
        c.play();
        ASSERT_EQ(GameData::scene, SCENE::GAME);

        GameData::scene = SCENE::DIALOG;
        GameData::dialog_type = DIALOG_TYPE::TREASURE;
        const long cancels = timesPlayed("Sounds/SE10");
        DialogManager::instance->closeDialog(DIALOG_TYPE::TREASURE, BUTTON_TYPE::NO);
        EXPECT_EQ(timesPlayed("Sounds/SE10"), cancels + 1);
        EXPECT_EQ(GameData::scene, SCENE::GAME);
        EXPECT_EQ(GameData::dialog_type, DIALOG_TYPE::NONE);
    }
}

TEST_F(DialogTest, TheBackdropKeepsTapsOffTheFieldWhileGoldPerSecondGoesOn) {
    const std::string field_tap = "tap 375 1000";  // the field below the dialog's panel
    startPlaying();
    DialogManager::instance->openDialog(DIALOG_TYPE::NORMAL, "テスト");
    EXPECT_TRUE(backdropOn());
    EXPECT_TRUE(EventSystem::isPointerOverUi({375.f, 1000.f}));
    const int taps = UserData::tap_count;
    const int played = UserData::play_time;
    run(field_tap);
    seconds(1.1);
    EXPECT_EQ(UserData::tap_count, taps);
    EXPECT_GT(UserData::play_time, played);

    run("click DialogNormal/ButtonNo");
    EXPECT_FALSE(backdropOn());
    run(field_tap);
    EXPECT_EQ(UserData::tap_count, taps + 1);
}

TEST_F(DialogTest, PlayAdInitialisesTheServiceOnceMoreWhenNoVideoIsReady) {
    for (const char* ads : {"finish", "unavailable"}) {
        SCOPED_TRACE(ads);
        startPlaying(ads);
        RewardedVideo::reset();  // the service has lost its initialisation
        ASSERT_FALSE(RewardedVideo::isReady(Ad::PLACEMENT));
        std::vector<AdResult> results;
        const bool shown_now = Ad::playAd([&](AdResult r) { results.push_back(r); });
        watchVideo();
        if (std::string(ads) == "finish") {
            EXPECT_TRUE(shown_now);
            EXPECT_EQ(results, std::vector<AdResult>{AdResult::Finished});
        } else {
            EXPECT_FALSE(shown_now);
            EXPECT_TRUE(results.empty());
        }
    }
}

}  // namespace
}  // namespace ougon::test
