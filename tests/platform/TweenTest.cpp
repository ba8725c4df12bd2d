// Tweens: start values, delays, eases, loops, sequences, kill, text typing and dead targets.

#include "EngineFixture.h"

namespace ougon::test {
namespace {

class Tweens : public EngineTest {
protected:
    // Advances the manager in fixed steps without running whole frames. The small margin stops
    // rounding in t from adding a step: run(0.5f) makes ten steps of 0.05.
    void run(float seconds, float step = 0.05f) {
        for (float t = 0.f; t < seconds - 1e-4f; t += step) TweenManager::instance().update(step);
    }
    // The node has the parts the tweens write to and belongs to no scene, so the caller must keep
    // it alive while they run.
    static std::unique_ptr<Node> uiNode(const char* name) {
        auto n = std::make_unique<Node>(name);
        n->rect.emplace();
        n->label.emplace();
        n->group.emplace();
        return n;
    }
};

TEST_F(Tweens, RelativeMoveReadsItsStartAfterTheDelay) {
    auto n = uiNode("N");
    tween::moveAnchoredY(n.get(), 100.f, 1.f, true)->setDelay(0.5f);
    n->rect->anchored_position.y = 40.f;  // changed while the tween waits
    run(0.5f);
    EXPECT_FLOAT_EQ(n->rect->anchored_position.y, 40.f);
    run(0.5f);
    // Half a second into the move: the start of 40, read when the delay ended, plus half of 100.
    EXPECT_NEAR(n->rect->anchored_position.y, 90.f, 1e-3);
    run(0.6f);
    EXPECT_FLOAT_EQ(n->rect->anchored_position.y, 140.f);
    EXPECT_EQ(TweenManager::instance().count(), 0u);  // finished tweens are dropped
}

TEST_F(Tweens, EasesAndTheDefaultEase) {
    EXPECT_FLOAT_EQ(applyEase(Ease::Linear, 0.25f), 0.25f);
    // InCirc is 1 - sqrt(1 - t * t), about 0.134 at the halfway point.
    EXPECT_NEAR(applyEase(Ease::InCirc, 0.5f), 1.f - std::sqrt(0.75f), 1e-6);
    EXPECT_FLOAT_EQ(applyEase(Ease::InCirc, 1.f), 1.f);
    auto n = uiNode("N");
    // The default is taken when a tween is created, so resetting it two lines below does not
    // affect the fade already made.
    TweenManager::instance().default_ease = Ease::InCirc;
    tween::fade(n.get(), 0.f, 1.f);
    TweenManager::instance().default_ease = Ease::Linear;
    tween::labelFade(n.get(), 0.f, 1.f)->setEase(Ease::Linear);
    run(0.5f);
    EXPECT_NEAR(n->group->alpha, 1.f - applyEase(Ease::InCirc, 0.5f), 1e-4);
    EXPECT_NEAR(n->label->color.a, 0.5f, 1e-4);
}

TEST_F(Tweens, LoopsRestartYoyoAndEndless) {
    auto n = uiNode("N");
    int done = 0;
    tween::moveAnchoredX(n.get(), 10.f, 1.f, false)->setLoops(2, LoopType::Restart)->onComplete([&] { ++done; });
    run(1.5f);
    EXPECT_NEAR(n->rect->anchored_position.x, 5.f, 1e-3);  // second run, from the start again
    run(0.5f);
    EXPECT_FLOAT_EQ(n->rect->anchored_position.x, 10.f);
    // Completion is reported once, after the last loop, not after each one.
    EXPECT_EQ(done, 1);

    auto blink = tween::fade(n.get(), 0.f, 0.5f)->setLoops(-1, LoopType::Yoyo);
    run(0.25f);
    EXPECT_NEAR(n->group->alpha, 0.5f, 1e-3);
    run(0.5f);
    // 0.75 seconds in, the second leg of half a second is halfway through.
    EXPECT_NEAR(n->group->alpha, 0.5f, 1e-3);  // on its way back up
    run(100.25f);
    // 101 seconds make 202 legs, an even number, so the fade is back at its start value. The
    // tolerance is wider because rounding adds up over some two thousand steps.
    EXPECT_NEAR(n->group->alpha, 1.f, 1e-2);
    EXPECT_TRUE(blink->isActive());
    blink->kill();
    EXPECT_FALSE(blink->isActive());
    TweenManager::instance().update(0.1f);
    EXPECT_EQ(TweenManager::instance().count(), 0u);
}

TEST_F(Tweens, RotationShortestWayOrFullTurn) {
    auto n = uiNode("N");
    n->rect->rotation = 350.f;
    tween::rotate(n.get(), 90.f, 1.f, RotateMode::Fast);
    run(0.5f);
    // From 350 the nearest angle equal to 90 is 450. The value is not wrapped at 360, so halfway
    // reads 400.
    EXPECT_NEAR(n->rect->rotation, 400.f, 1e-3);  // +100 degrees, not -260
    Node world("Ring");
    tween::rotate(&world, -360.f, 20.f, RotateMode::FullTurn)->setLoops(-1);
    run(25.f, 0.25f);
    // 25 seconds are one turn of 20 and a quarter of the next: -360 / 4 = -90.
    EXPECT_NEAR(world.transform.rotation, -90.f, 1e-2);  // second turn, a quarter in
}

TEST_F(Tweens, SequenceAppendsJoinsIntervalsAndCallbacks) {
    auto panel = uiNode("Panel");
    auto title = uiNode("Title");
    std::vector<std::string> events;
    auto s = tween::sequence();
    s->appendInterval(0.25f)
        ->append(tween::fade(panel.get(), 0.f, 1.f))
        ->join(tween::moveAnchoredY(title.get(), 500.f, 1.f, true))
        ->appendCallback([&] { events.push_back("callback"); })
        ->append(tween::labelFade(title.get(), 0.f, 0.5f)->onComplete([&] { events.push_back("step"); }));
    s->onComplete([&] { events.push_back("sequence"); });
    // The interval takes 0.25, the fade with its joined move 1, and the label's fade 0.5. The join
    // adds nothing, because it runs beside the fade.
    EXPECT_FLOAT_EQ(s->duration(), 1.75f);
    EXPECT_EQ(TweenManager::instance().count(), 1u);  // the steps run inside the sequence

    title->rect->anchored_position.y = 100.f;  // read when the joined move starts
    run(0.25f);
    EXPECT_FLOAT_EQ(panel->group->alpha, 1.f);
    run(0.5f);
    EXPECT_NEAR(panel->group->alpha, 0.5f, 1e-3);
    // Halfway through the move: 100 + 500 / 2.
    EXPECT_NEAR(title->rect->anchored_position.y, 350.f, 1e-2);
    EXPECT_TRUE(events.empty());
    run(0.5f);
    // At 1.25 seconds the fade and the move have ended, and the callback placed after them has
    // run.
    EXPECT_EQ(events, (std::vector<std::string>{"callback"}));
    EXPECT_NEAR(title->rect->anchored_position.y, 600.f, 1e-3);
    run(0.6f);
    // The last step reports its completion before the sequence reports its own.
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "step", "sequence"}));
    EXPECT_FLOAT_EQ(title->label->color.a, 0.f);
    EXPECT_FALSE(s->isActive());
}

TEST_F(Tweens, KillStopsOrCompletes) {
    auto n = uiNode("N");
    int done = 0;
    auto a = tween::fade(n.get(), 0.f, 1.f)->onComplete([&] { ++done; });
    run(0.5f);
    // A plain kill leaves the value where it is and does not call onComplete.
    a->kill();
    run(1.f);
    EXPECT_NEAR(n->group->alpha, 0.5f, 1e-3);
    EXPECT_EQ(done, 0);
    auto b = tween::fade(n.get(), 0.f, 1.f)->setDelay(1.f)->onComplete([&] { ++done; });
    // With true the tween jumps to its end value and reports completion, even though it is still
    // in its delay.
    b->kill(true);
    EXPECT_FLOAT_EQ(n->group->alpha, 0.f);
    EXPECT_EQ(done, 1);
}

// What a typing label shows: the text before its transparent span of characters still to come.
std::string typedPart(const std::string& label_text) {
    // With no span in the text, find() returns npos and substr() gives the whole text, which is
    // the finished state.
    return label_text.substr(0, label_text.find("<color=#00000000>"));
}

TEST_F(Tweens, TypingRevealsCodePointsAtAnEvenPaceInTheirFinalPlaces) {
    auto n = uiNode("Text");
    const std::string text = "そんな\nある日";  // 7 characters, the line break included
    // 0.2 seconds for each character, so each update below reveals one more.
    tween::typeText(n.get(), text, 7 * 0.2f);
    std::vector<std::string> seen;
    for (int i = 0; i < 7; ++i) {
        TweenManager::instance().update(0.2f);
        const std::string& held = n->label->text;
        seen.push_back(typedPart(held));
        // The rest is held, transparent, so the whole text is laid out from the first letter on.
        if (seen.back() != text) {
            EXPECT_EQ(held, seen.back() + "<color=#00000000>" + text.substr(seen.back().size()) + "</color>");
        }
    }
    // One character is three bytes in UTF-8, so revealing by bytes would cut it apart.
    EXPECT_EQ(seen.front(), "そ");
    EXPECT_EQ(seen[3], "そんな\n");
    EXPECT_EQ(seen.back(), text);

    // Each character waits its full share: none at first, the last one only as the typing ends.
    tween::typeText(n.get(), text, 7 * 0.2f);
    TweenManager::instance().update(0.1f);
    EXPECT_EQ(typedPart(n->label->text), "");
    TweenManager::instance().update(1.2f);
    // 1.3 seconds in all: 1.3 / 0.2 = 6.5, so six characters show and the last is still held.
    EXPECT_EQ(typedPart(n->label->text), "そんな\nある");
    TweenManager::instance().update(0.1f);
    EXPECT_EQ(n->label->text, text);
}

TEST_F(Tweens, TweensOfADestroyedNodeStopSilently) {
    activate(R"({"nodes": [{"name": "Canvas", "canvas": {}, "children": [
                   {"name": "Tap", "rect": {}, "label": {}}]}]})");
    Node& tap = at("Canvas/Tap");
    int done = 0;
    auto move = tween::moveAnchoredY(&tap, 40.f, 0.3f, true)->onComplete([&] { ++done; });
    auto seq = tween::sequence();
    seq->appendInterval(1.f)->appendCallback([&] { ++done; });
    // An interval and a callback have no target node, so the link is what ends this sequence
    // together with the label.
    seq->setLink(&tap);
    // Comes before the move's end at 0.3 and the sequence's callback at 1, so neither may count.
    tween::delayedCall(0.1f, [&] { tap.destroy(); });
    // 60 frames of 0.05 make three seconds, long past the time when everything would have
    // finished.
    for (int i = 0; i < 60; ++i) frame(0.05f);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(move->isActive());
    EXPECT_FALSE(seq->isActive());
    EXPECT_EQ(TweenManager::instance().count(), 0u);
}

TEST_F(Tweens, SceneChangeKillsEveryTween) {
    activate(R"({"nodes": []})");
    int fired = 0;
    tween::delayedCall(0.1f, [&] { ++fired; });
    // The second activation replaces the scene while the call is still waiting.
    activate(R"({"nodes": []})", "Next");
    TweenManager::instance().update(1.f);
    EXPECT_EQ(fired, 0);
}

TEST_F(Tweens, CountStaysBoundedWithManyShortTweens) {
    auto n = uiNode("Icon");
    size_t most = 0;
    for (int frame_no = 0; frame_no < 6000; ++frame_no) {
        if (frame_no % 6 == 0) {  // a pulse every tenth of a second, as auto-tap does
            auto s = tween::sequence();
            // The two steps last 0.1 seconds together, so one pulse ends about when the next
            // begins. If finished ones were kept, the 1000 pulses would pile up instead of staying
            // within the limit of three.
            s->append(tween::scale(n.get(), {1.5f, 1.5f}, 0.05f))->append(tween::scale(n.get(), {1.f, 1.f}, 0.05f));
        }
        TweenManager::instance().update(1.f / 60.f);
        most = std::max(most, TweenManager::instance().count());
    }
    EXPECT_LE(most, 3u);
}

TEST_F(Tweens, OnlyFiniteTweensNotMarkedAmbientAreWatched) {
    auto n = uiNode("N");
    const auto watched = [] { return TweenManager::instance().anyWatched(); };
    EXPECT_FALSE(watched());

    tween::fade(n.get(), 0.f, 0.5f)->setLoops(-1, LoopType::Yoyo);  // a blinking prompt
    tween::moveX(n.get(), 100.f, 10.f)->setAmbient();                 // a cloud drifting
    // A delayed call moves nothing and is not watched, although it is finite and not marked
    // ambient.
    tween::delayedCall(1.f, [] {});
    auto flash = tween::sequence();
    flash->append(tween::scale(n.get(), {1.5f, 1.5f}, 0.05f))->setAmbient();  // its steps are not counted
    EXPECT_FALSE(watched());

    auto slide = tween::sequence();
    slide->appendInterval(0.1f)->append(tween::moveAnchoredY(n.get(), 50.f, 0.3f, true));
    EXPECT_TRUE(watched()) << "waiting for its move";
    // The sequence lasts 0.1 + 0.3 = 0.4 seconds, so it is still moving at 0.35 and over at 0.45.
    run(0.35f);
    EXPECT_TRUE(watched());
    run(0.1f);
    EXPECT_FALSE(watched()) << "finished";
}

}  // namespace
}  // namespace ougon::test
