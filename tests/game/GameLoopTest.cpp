// The game manager's step: the one-second tick pays gold per second and counts play time, saving
// on every third second; a long frame makes up its missed ticks one per frame; the app saves when
// it goes to the background.
#include "game/GameTestSupport.h"

#include "data/UserData.h"

namespace ougon::test {
namespace {

using GameLoopTest = GameTest;

TEST_F(GameLoopTest, PlayTimeThreeSixAndNineSaveAndTheSecondsBetweenDoNot) {
    startPlaying();
    ASSERT_LE(UserData::play_time, 2);
    for (int second = 1; second <= 10; ++second) {
        SCOPED_TRACE("play time " + std::to_string(second));
        ASSERT_TRUE(waitUntil([&] { return UserData::play_time >= second; }, 1.1));
        ASSERT_EQ(UserData::play_time, second);
        const std::optional<int> expected = second < 3 ? std::nullopt : std::optional(second / 3 * 3);
        EXPECT_EQ(savedPlayTime(), expected);
    }
    run("background");
    EXPECT_EQ(savedPlayTime(), 10);
}

TEST_F(GameLoopTest, ALongFramePaysItsMissedTicksOverTheFollowingFrames) {
    startPlaying();
    ASSERT_GT(UserData::second_gold, 0);
    const int before = UserData::play_time;
    ASSERT_TRUE(waitUntil([&] { return UserData::play_time == before + 1; }, 1.1));
    // A tick has just fired: the next one is about a second away.
    const int ticked = UserData::play_time;
    const BigInt gold = UserData::gold;
    constexpr double frame = 1.0 / 60.0;

    runner->run().frame(2.5);
    EXPECT_EQ(UserData::play_time, ticked + 1);
    runner->run().frame(frame);
    EXPECT_EQ(UserData::play_time, ticked + 2);
    EXPECT_EQ(UserData::gold, gold + UserData::second_gold * 2);
    // About 0.48 s are left until the next tick.
    for (int i = 0; i < 27; ++i) runner->run().frame(frame);
    EXPECT_EQ(UserData::play_time, ticked + 2);
    for (int i = 0; i < 3; ++i) runner->run().frame(frame);
    EXPECT_EQ(UserData::play_time, ticked + 3);
}

}  // namespace
}  // namespace ougon::test
