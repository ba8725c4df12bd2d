// Animation states from data written into the node's pose.

#include "platform/Animator.h"

#include "EngineFixture.h"

namespace ougon::test {
namespace {

class Animation : public EngineTest {};

TEST_F(Animation, LoopingStateInterpolatesKeysAndStartsOver) {
    Node n("H1");
    Animator a("Anims/Facility");
    a.play("H1-1");
    a.update(n, 0.25f);
    EXPECT_NEAR(n.pose.offset.y, 5.f, 1e-4);
    EXPECT_NEAR(n.pose.scale.y, 0.95f, 1e-4);
    EXPECT_FLOAT_EQ(n.pose.scale.x, 1.f);  // no track: neutral
    a.update(n, 1.f);                       // 1.25 s: a quarter into the second run
    EXPECT_NEAR(n.pose.offset.y, 5.f, 1e-4);
    a.play("H1-1");  // playing again starts from the beginning
    a.update(n, 0.5f);
    EXPECT_NEAR(n.pose.offset.y, 10.f, 1e-4);
}

TEST_F(Animation, OneShotStateHoldsItsEndAndSwapsFrames) {
    Node n("H1");
    Animator a("Anims/Facility");
    a.play("H1-2");
    a.update(n, 0.5f);
    EXPECT_EQ(n.pose.frame, "Sprites/Coin");
    EXPECT_NEAR(n.pose.rotation, 5.f, 1e-4);
    a.update(n, 5.f);
    EXPECT_EQ(n.pose.frame, "Sprites/Wide");
    EXPECT_FLOAT_EQ(n.pose.rotation, 20.f);
}

TEST_F(Animation, UnknownOrBrokenStatesLeaveThePoseNeutralAndAreReportedOnce) {
    Node n("H9");
    n.pose.offset = {3.f, 3.f};
    Animator a("Anims/Facility");
    for (int i = 0; i < 3; ++i) {
        a.play("H9-1");
        a.update(n, 0.1f);
    }
    EXPECT_EQ(n.pose.offset, (Vec2{0.f, 0.f}));
    EXPECT_EQ(a.state(), "H9-1");
    a.play("Bad");
    a.update(n, 0.1f);
    int reports = 0;
    for (auto& e : DevLog::recent()) reports += e.error && e.text.find("H9-1") != std::string::npos;
    EXPECT_EQ(reports, 1);
    bool bad = false;
    for (auto& e : DevLog::recent()) bad = bad || (e.error && e.text.find("unknown track \"wobble\"") != std::string::npos);
    EXPECT_TRUE(bad);
}

TEST_F(Animation, ScenePlaysAnimatorsAfterControllersAndPoseMovesTheDrawing) {
    activate(R"({"nodes": [{"name": "H1", "transform": {"position": [10, 20]},
                            "animator": {"set": "Anims/Facility", "state": "H1-1"}}]})");
    frame(0.5f);
    Node& n = at("H1");
    EXPECT_NEAR(n.pose.offset.y, 10.f, 1e-4);
    EXPECT_NEAR(n.rootMatrix().apply({0.f, 0.f}).y, 30.f, 1e-4);
    EXPECT_FLOAT_EQ(n.worldPosition().y, 20.f);  // the node's own place is unchanged
}

}  // namespace
}  // namespace ougon::test
