// The speech balloon: frozen on the title, its first message right after it, then 5 s shown and
// 10 s of waiting, in every state past the title.
#include "game/GameTestSupport.h"

namespace ougon::test {
namespace {

using BalloonTest = GameTest;

TEST_F(BalloonTest, TheFirstMessageComesRightAfterTheTitleAndReturnsEveryFifteenSeconds) {
    start("GameScene");
    run("wait-scene TITLE");
    seconds(2);
    Node& balloon = node("Canvas/SafeArea/Balloon");
    const std::string& text = node("Canvas/SafeArea/Balloon/Text").label->text;
    EXPECT_EQ(balloon.group->alpha, 0.f);
    EXPECT_EQ(text, "");

    const double title_tapped = runner->gameTime();
    run("tap 375 700");
    EXPECT_NE(text, "");
    const auto at = [&](double t) { seconds(title_tapped + t - runner->gameTime()); };
    at(1.05);
    EXPECT_NEAR(balloon.group->alpha, 1.f, 0.01f);

    // A list open meanwhile does not stop it.
    run("wait-scene GAME\nclick MenuButton/Menu2\nwait-scene MENU");
    at(4.9);
    EXPECT_NEAR(balloon.group->alpha, 1.f, 0.01f);
    at(6.1);
    EXPECT_NEAR(balloon.group->alpha, 0.f, 0.01f);
    at(14.9);
    EXPECT_NEAR(balloon.group->alpha, 0.f, 0.01f);
    at(16.1);
    EXPECT_NEAR(balloon.group->alpha, 1.f, 0.01f);
    EXPECT_EQ(GameData::scene, SCENE::MENU);
}

}  // namespace
}  // namespace ougon::test
