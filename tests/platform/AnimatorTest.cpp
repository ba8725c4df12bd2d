// Animation states from data: the pose a node is drawn with.

#include "platform/Animator.h"

#include "EngineFixture.h"

namespace ougon::test {
namespace {

class Animation : public EngineTest {
protected:
    // What the scene manager does once a frame.
    static void step(float dt) { SceneManager::instance().animationClock().advance(dt); }
};

TEST_F(Animation, LoopingStateInterpolatesKeysAndStartsOver) {
    Animator a("Anims/Facility");
    a.resume();  // as while its node shows
    a.play("H1-1");
    step(0.25f);
    EXPECT_NEAR(a.pose().offset.y, 5.f, 1e-4);
    EXPECT_NEAR(a.pose().scale.y, 0.95f, 1e-4);
    EXPECT_FLOAT_EQ(a.pose().scale.x, 1.f);  // no track: neutral
    step(1.f);                                // 1.25 s: a quarter into the second run
    EXPECT_NEAR(a.pose().offset.y, 5.f, 1e-4);
    step(1e6f);  // a million loops on, read once: still a quarter in
    EXPECT_NEAR(a.pose().offset.y, 5.f, 1e-4);
    a.play("H1-1");  // playing again starts from the beginning
    step(0.5f);
    EXPECT_NEAR(a.pose().offset.y, 10.f, 1e-4);
}

TEST_F(Animation, OneShotStateHoldsItsEndAndSwapsFrames) {
    Animator a("Anims/Facility");
    a.resume();
    a.play("H1-2");
    step(0.5f);
    EXPECT_EQ(a.pose().frame, "Sprites/Coin");
    EXPECT_NEAR(a.pose().rotation, 5.f, 1e-4);
    step(5.f);
    EXPECT_EQ(a.pose().frame, "Sprites/Wide");
    EXPECT_FLOAT_EQ(a.pose().rotation, 20.f);
}

// The pose is what the clock's last step shows: a state started later in the frame (after the
// animators' place) shows from the next step on, as if the pose were written at each step.
TEST_F(Animation, PoseFollowsTheClocksLastStepNotThePlayCall) {
    Animator a("Anims/Facility");
    a.resume();
    EXPECT_EQ(a.pose().offset, (Vec2{0.f, 0.f}));  // nothing played yet
    a.play("H1-1");
    EXPECT_EQ(a.pose().offset, (Vec2{0.f, 0.f}));
    step(0.5f);
    EXPECT_NEAR(a.pose().offset.y, 10.f, 1e-4);
    a.play("H1-2");
    a.play("H1-2");
    EXPECT_NEAR(a.pose().offset.y, 10.f, 1e-4) << "the new state waits for the next step";
    EXPECT_EQ(a.pose().frame, "");
    step(0.f);
    EXPECT_FLOAT_EQ(a.pose().offset.y, 0.f);
    EXPECT_EQ(a.pose().frame, "Sprites/Coin");
}

// Reading the pose seldom (a window that is not drawn every frame) or every frame gives the
// same pose at the same time, across loops and state changes.
TEST_F(Animation, PoseReadSeldomEqualsPoseReadEveryFrame) {
    Animator every("Anims/Facility"), seldom("Anims/Facility");
    every.resume();
    seldom.resume();
    for (int frame = 0; frame < 600; ++frame) {
        if (frame % 150 == 0) {
            const char* state = frame % 300 == 0 ? "H1-1" : "H1-2";
            every.play(state);
            seldom.play(state);
        }
        step(1.f / 60.f);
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
    a.resume();
    a.play("H1-1");
    step(0.5f);
    ASSERT_NE(a.pose().offset, (Vec2{0.f, 0.f}));
    for (int i = 0; i < 3; ++i) {
        a.play("H9-1");
        step(0.1f);
    }
    EXPECT_EQ(a.pose().offset, (Vec2{0.f, 0.f}));
    EXPECT_EQ(a.pose().scale, (Vec2{1.f, 1.f}));
    EXPECT_EQ(a.state(), "H9-1");
    a.play("Bad");
    step(0.1f);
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

// An animator that joins the scene inside a plain subtree plays from then on.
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

// Hidden nodes' clocks stand still; shown again, they go on from where they stopped. One that
// joins hidden starts when it shows.
TEST_F(Animation, HiddenAnimatorsWait) {
    activate(R"({"nodes": [{"name": "H1", "animator": {"set": "Anims/Facility", "state": "H1-1"}},
                           {"name": "Folded", "active": false}]})");
    Node& n = at("H1");
    frame(0.25f);
    n.setActive(false);
    frame(0.25f);
    EXPECT_NEAR(n.pose().offset.y, 5.f, 1e-4);
    n.setActive(true);
    frame(0.25f);
    EXPECT_NEAR(n.pose().offset.y, 10.f, 1e-4);

    auto late = std::make_unique<Node>("Late");
    late->animator = std::make_unique<Animator>("Anims/Facility");
    late->animator->play("H1-1");
    Node* joined = at("Folded").addChild(std::move(late));
    frame(0.25f);
    at("Folded").setActive(true);
    frame(0.5f);
    EXPECT_NEAR(joined->pose().offset.y, 10.f, 1e-4);
}

}  // namespace
}  // namespace ougon::test
