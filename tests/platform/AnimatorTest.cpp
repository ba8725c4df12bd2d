// Animation states from data: the pose a node is drawn with.

#include "platform/Animator.h"

#include "EngineFixture.h"

namespace ougon::test {
namespace {

class Animation : public EngineTest {};

TEST_F(Animation, LoopingStateInterpolatesKeysAndStartsOver) {
    Animator a("Anims/Facility");
    a.play("H1-1");
    a.advance(0.25f);
    EXPECT_NEAR(a.pose().offset.y, 5.f, 1e-4);
    EXPECT_NEAR(a.pose().scale.y, 0.95f, 1e-4);
    EXPECT_FLOAT_EQ(a.pose().scale.x, 1.f);  // no track: neutral
    a.advance(1.f);                           // 1.25 s: a quarter into the second run
    EXPECT_NEAR(a.pose().offset.y, 5.f, 1e-4);
    a.play("H1-1");  // playing again starts from the beginning
    a.advance(0.5f);
    EXPECT_NEAR(a.pose().offset.y, 10.f, 1e-4);
}

TEST_F(Animation, OneShotStateHoldsItsEndAndSwapsFrames) {
    Animator a("Anims/Facility");
    a.play("H1-2");
    a.advance(0.5f);
    EXPECT_EQ(a.pose().frame, "Sprites/Coin");
    EXPECT_NEAR(a.pose().rotation, 5.f, 1e-4);
    a.advance(5.f);
    EXPECT_EQ(a.pose().frame, "Sprites/Wide");
    EXPECT_FLOAT_EQ(a.pose().rotation, 20.f);
}

// The pose is what the clock's last advance shows: a state started later in the frame (after
// the animators ran) shows from the next advance on, as if the pose were written at each advance.
TEST_F(Animation, PoseFollowsTheLastAdvanceNotThePlayCall) {
    Animator a("Anims/Facility");
    EXPECT_EQ(a.pose().offset, (Vec2{0.f, 0.f}));  // nothing advanced yet
    a.play("H1-1");
    EXPECT_EQ(a.pose().offset, (Vec2{0.f, 0.f}));
    a.advance(0.5f);
    EXPECT_NEAR(a.pose().offset.y, 10.f, 1e-4);
    a.play("H1-2");
    EXPECT_NEAR(a.pose().offset.y, 10.f, 1e-4) << "the new state waits for the next advance";
    EXPECT_EQ(a.pose().frame, "");
    a.advance(0.f);
    EXPECT_FLOAT_EQ(a.pose().offset.y, 0.f);
    EXPECT_EQ(a.pose().frame, "Sprites/Coin");
}

// Reading the pose seldom (a window that is not drawn every frame) or every frame gives the
// same pose at the same time, across loops and state changes.
TEST_F(Animation, PoseReadSeldomEqualsPoseReadEveryFrame) {
    Animator every("Anims/Facility"), seldom("Anims/Facility");
    for (int frame = 0; frame < 600; ++frame) {
        if (frame % 150 == 0) {
            const char* state = frame % 300 == 0 ? "H1-1" : "H1-2";
            every.play(state);
            seldom.play(state);
        }
        every.advance(1.f / 60.f);
        seldom.advance(1.f / 60.f);
        const AnimPose& e = every.pose();
        if (frame % 37 != 0) continue;
        SCOPED_TRACE(frame);
        const AnimPose& s = seldom.pose();
        EXPECT_EQ(s.offset, e.offset);
        EXPECT_EQ(s.scale, e.scale);
        EXPECT_EQ(s.rotation, e.rotation);
        EXPECT_EQ(s.frame, e.frame);
    }
}

TEST_F(Animation, UnknownOrBrokenStatesLeaveThePoseNeutralAndAreReportedOnce) {
    Animator a("Anims/Facility");
    a.play("H1-1");
    a.advance(0.5f);
    ASSERT_NE(a.pose().offset, (Vec2{0.f, 0.f}));
    for (int i = 0; i < 3; ++i) {
        a.play("H9-1");
        a.advance(0.1f);
    }
    EXPECT_EQ(a.pose().offset, (Vec2{0.f, 0.f}));
    EXPECT_EQ(a.pose().scale, (Vec2{1.f, 1.f}));
    EXPECT_EQ(a.state(), "H9-1");
    a.play("Bad");
    a.advance(0.1f);
    a.play("Bad");
    int reports = 0;
    for (auto& e : DevLog::recent()) reports += e.error && e.text.find("H9-1") != std::string::npos;
    EXPECT_EQ(reports, 1);
    int bad = 0;
    for (auto& e : DevLog::recent()) bad += e.error && e.text.find("unknown track \"wobble\"") != std::string::npos;
    EXPECT_EQ(bad, 1);
}

// A set is read whole at its first state: a broken state asked for first keeps its reason and
// leaves the others playable.
TEST_F(Animation, BrokenStateAskedFirstSparesTheRestOfItsSet) {
    EXPECT_THROW(Animator::findState("Anims/Facility", "Bad"), ResourceError);
    EXPECT_EQ(Animator::findState("Anims/Facility", "H9-1"), nullptr);
    const auto state = Animator::findState("Anims/Facility", "H1-2");
    ASSERT_NE(state, nullptr);
    EXPECT_FLOAT_EQ(state->length, 2.f);
    EXPECT_FALSE(state->loop);
    try {
        Animator::findState("Anims/Facility", "Bad");
        ADD_FAILURE() << "a broken state stays broken";
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("unknown track \"wobble\""), std::string::npos) << e.what();
    }
}

TEST_F(Animation, ScenePlaysAnimatorsAfterControllersAndPoseMovesTheDrawing) {
    activate(R"({"nodes": [{"name": "H1", "transform": {"position": [10, 20]},
                            "animator": {"set": "Anims/Facility", "state": "H1-1"}}]})");
    frame(0.5f);
    Node& n = at("H1");
    EXPECT_NEAR(n.pose().offset.y, 10.f, 1e-4);
    EXPECT_NEAR(n.rootMatrix().apply({0.f, 0.f}).y, 30.f, 1e-4);
    EXPECT_FLOAT_EQ(n.worldPosition().y, 20.f);  // the node's own place is unchanged
}

// An animator that joins the scene inside a plain subtree is advanced from then on.
TEST_F(Animation, AnimatorsJoiningInsidePlainNodesPlay) {
    activate(R"({"nodes": [{"name": "Field"}]})");
    frame();
    auto wrapper = std::make_unique<Node>("Wrapper");
    Node* h = wrapper->addChild(std::make_unique<Node>("H1"));
    h->animator = std::make_unique<Animator>("Anims/Facility");
    h->animator->play("H1-1");
    at("Field").addChild(std::move(wrapper));
    frame(0.5f);
    EXPECT_NEAR(h->pose().offset.y, 10.f, 1e-4);
}

// Hidden nodes' clocks stand still; shown again, they go on from where they stopped.
TEST_F(Animation, HiddenAnimatorsWait) {
    activate(R"({"nodes": [{"name": "H1", "animator": {"set": "Anims/Facility", "state": "H1-1"}}]})");
    Node& n = at("H1");
    frame(0.25f);
    n.setActive(false);
    frame(0.25f);
    EXPECT_NEAR(n.pose().offset.y, 5.f, 1e-4);
    n.setActive(true);
    frame(0.25f);
    EXPECT_NEAR(n.pose().offset.y, 10.f, 1e-4);
}

}  // namespace
}  // namespace ougon::test
