// The rewarded-video stand-in: readiness, one showing at a time, outcomes by mode and button.

#include "platform/Ads.h"

#include "EngineFixture.h"

namespace ougon::test {
namespace {

// Exercises the static RewardedVideo through its callback, its state queries and the panel it puts
// in the scene manager's overlay. A showing begins with show(), is moved on by update() or by
// whole frames, and ends by handing one AdResult to the callback. The fixture gathers those
// results in a vector, so a test can check both their values and how many came. initialize() has
// to come before show(), and ads_mode in AppConfig picks the outcome.
class Ads : public EngineTest {
protected:
    std::vector<AdResult> results;
    std::function<void(AdResult)> collect() {
        return [this](AdResult r) { results.push_back(r); };
    }
    // Looked up afresh on each call, since the node exists only during a showing; null means that
    // no panel is up.
    Node* panel() { return SceneManager::instance().overlay().find(RewardedVideo::kPanelName); }
};

TEST_F(Ads, NotReadyBeforeInitialiseAndNeverWhenUnavailable) {
    EXPECT_FALSE(RewardedVideo::isReady("rewardedVideo"));
    EXPECT_FALSE(RewardedVideo::show("rewardedVideo", collect()));
    RewardedVideo::initialize("3051234");
    EXPECT_TRUE(RewardedVideo::isReady("rewardedVideo"));
    AppConfig::get().ads_mode = "unavailable";
    EXPECT_FALSE(RewardedVideo::isReady("rewardedVideo"));
    EXPECT_FALSE(RewardedVideo::show("rewardedVideo", collect()));
    EXPECT_FALSE(RewardedVideo::showing());
    // Ten seconds pass to prove that the refused calls left nothing pending which could still
    // reach the callback.
    RewardedVideo::update(10.f);
    EXPECT_TRUE(results.empty());
}

TEST_F(Ads, CountdownFinishesOnTheFrameLoopOneShowingAtATime) {
    activate(R"({"nodes": []})");
    AppConfig::get().ad_seconds = 2.f;
    RewardedVideo::initialize("id");
    ASSERT_TRUE(RewardedVideo::show("rewardedVideo", collect(), {"Video", "Skip it", "{} seconds to go"}));
    EXPECT_TRUE(results.empty());  // never from inside show()
    EXPECT_FALSE(RewardedVideo::show("rewardedVideo", collect()));
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->find("Title")->label->text, "Video");
    EXPECT_EQ(panel()->find("Skip/Text")->label->text, "Skip it");
    EXPECT_TRUE(EventSystem::isPointerOverUi({10.f, 10.f}));  // the backdrop covers the game
    // Sixty frames make one second, half of the 2 s set above: one second to go and the bar at
    // 0.5.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(panel()->find("Countdown")->label->text, "1 seconds to go");
    EXPECT_NEAR(panel()->find("Progress/Fill")->rect->anchor_max.x, 0.5f, 0.02f);
    // One frame more than the remaining second needs, so rounding in the summed frame times cannot
    // leave the countdown just short of its end.
    for (int i = 0; i < 61; ++i) frame();
    EXPECT_EQ(results, (std::vector<AdResult>{AdResult::Finished}));
    EXPECT_FALSE(RewardedVideo::showing());
    EXPECT_EQ(panel(), nullptr);
    EXPECT_FALSE(EventSystem::isPointerOverUi({10.f, 10.f}));
}

TEST_F(Ads, SkipButtonAndForcedModes) {
    activate(R"({"nodes": []})");
    RewardedVideo::initialize("id");
    ASSERT_TRUE(RewardedVideo::show("rewardedVideo", collect()));
    tap(centre(*panel()->find("Skip")));
    EXPECT_EQ(results, (std::vector<AdResult>{AdResult::Skipped}));

    struct Case {
        const char* mode;
        AdResult result;
        bool panel;
    } cases[] = {{"skip", AdResult::Skipped, true}, {"fail", AdResult::Failed, false}};
    for (const Case& c : cases) {
        // Drops the result of the row before, and at first that of the tapped Skip button, as the
        // comparison below expects exactly one.
        results.clear();
        AppConfig::get().ads_mode = c.mode;
        ASSERT_TRUE(RewardedVideo::show("rewardedVideo", collect())) << c.mode;
        EXPECT_EQ(panel() != nullptr, c.panel) << c.mode;
        frame();
        EXPECT_EQ(results.empty(), c.panel) << c.mode;  // a panel runs its countdown first
        // 400 frames are over six seconds, enough for the countdown of the "skip" row to run out;
        // for "fail" they show that no second result follows.
        for (int i = 0; i < 400; ++i) frame();
        EXPECT_EQ(results, (std::vector<AdResult>{c.result})) << c.mode;
    }
}

TEST_F(Ads, ResultCallbackMayStartTheNextShowing) {
    RewardedVideo::initialize("id");
    AppConfig::get().ads_mode = "fail";
    int calls = 0;
    // The callback refers to itself, so it needs a named std::function captured by reference. Its
    // inner show() succeeds only if the finished showing was cleared before the callback ran.
    std::function<void(AdResult)> again = [&](AdResult) {
        if (++calls == 1) {
            EXPECT_TRUE(RewardedVideo::show("rewardedVideo", again));
        }
    };
    ASSERT_TRUE(RewardedVideo::show("rewardedVideo", again));
    RewardedVideo::update(0.1f);
    // The second showing, started inside the first update, must not be finished by that same
    // update; it takes the next one to bring calls to 2.
    EXPECT_TRUE(RewardedVideo::showing());
    RewardedVideo::update(0.1f);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(RewardedVideo::showing());
}

}  // namespace
}  // namespace ougon::test
