// The per-frame pointer view made from raw events, including events that come several per frame.
#include <gtest/gtest.h>

#include "platform/EngineContext.h"
#include "platform/Input.h"
#include "platform/PointerFeed.h"

namespace ougon {
namespace {

// Sends raw pointer events to a PointerFeed and checks the state that Input shows for each frame.
// Events wait in the feed until beginFrame applies them to Input::pointer(); the fixture's frame()
// makes that call and returns a copy, so a result stays the same while later frames are made. The
// down and up marks last for one frame, while held lasts from press to release.
struct Frame {
    bool down, held, up;
    Vec2 pos, delta;
};

class PointerFeedTest : public ::testing::Test {
protected:
    Frame frame() {
        feed.beginFrame();
        const PointerState& p = Input::pointer();
        return {p.went_down, p.held, p.went_up, p.position, p.delta};
    }
    // Declared before the feed, so the context exists first and is destroyed last; Input cannot be
    // read without it.
    EngineContext engine;
    PointerFeed feed;
};

// The text names the step, since a failure is reported at the lines in here and not at the
// caller's.
void expectFrame(const Frame& f, bool down, bool held, bool up, const char* what) {
    EXPECT_EQ(f.down, down) << what;
    EXPECT_EQ(f.held, held) << what;
    EXPECT_EQ(f.up, up) << what;
}

TEST_F(PointerFeedTest, PressHoldMoveRelease) {
    feed.press({10, 20});
    Frame f = frame();
    expectFrame(f, true, true, false, "press frame");
    EXPECT_EQ(f.pos, (Vec2{10, 20}));
    EXPECT_EQ(f.delta, (Vec2{0, 0})) << "the press frame has no movement";

    feed.move({15, 20});
    feed.move({20, 25});
    f = frame();
    expectFrame(f, false, true, false, "moves");
    // From (10, 20) by way of (15, 20) to (20, 25) makes (10, 5).
    EXPECT_EQ(f.delta, (Vec2{10, 5})) << "movement since the last frame, all events summed";

    f = frame();
    expectFrame(f, false, true, false, "held still");
    EXPECT_EQ(f.delta, (Vec2{0, 0}));

    feed.release({20, 25});
    expectFrame(frame(), false, false, true, "release");
    expectFrame(frame(), false, false, false, "after");
}

TEST_F(PointerFeedTest, QuickClickInOneFrameIsSeenOverTwo) {
    // Press and release never share a frame here, so these four events take four frames. Merging
    // them would lose a click.
    feed.press({5, 5});
    feed.release({5, 5});
    feed.press({7, 7});
    feed.release({7, 7});
    expectFrame(frame(), true, true, false, "first press");
    expectFrame(frame(), false, false, true, "first release waited a frame");
    Frame f = frame();
    expectFrame(f, true, true, false, "second press");
    EXPECT_EQ(f.pos, (Vec2{7, 7}));
    expectFrame(frame(), false, false, true, "second release");
    EXPECT_FALSE(feed.pending());
}

TEST_F(PointerFeedTest, OnlyPressesReleasesAndWheelsAreActionsWaiting) {
    feed.move({1, 1});
    // A waiting move counts as pending but not as an action.
    EXPECT_TRUE(feed.pending());
    EXPECT_FALSE(feed.actionPending()) << "the pointer moving over the window";
    feed.press({2, 2});
    EXPECT_TRUE(feed.actionPending());
    frame();
    feed.release({2, 2});
    EXPECT_TRUE(feed.actionPending());
    frame();
    feed.wheel(1.f);
    EXPECT_TRUE(feed.actionPending());
    frame();
    EXPECT_FALSE(feed.actionPending());
}

TEST_F(PointerFeedTest, OnlyTheFirstFingerCounts) {
    feed.press({10, 10}, 1);
    // Arrives before the same frame as the first finger's press, yet it is ignored and not kept
    // for a later frame.
    feed.press({300, 300}, 2);
    Frame f = frame();
    EXPECT_EQ(f.pos, (Vec2{10, 10}));
    EXPECT_EQ(Input::pointer().finger, 1);
    EXPECT_TRUE(Input::pointer().is_touch);

    // The second finger's move and release must neither shift the pointer nor end the first
    // finger's hold.
    feed.move({400, 400}, 2);
    feed.release({400, 400}, 2);
    f = frame();
    expectFrame(f, false, true, false, "the second finger changes nothing");
    EXPECT_EQ(f.pos, (Vec2{10, 10}));
    EXPECT_FALSE(Input::pointer().touch_moved);

    feed.move({12, 10}, 1);
    frame();
    EXPECT_TRUE(Input::pointer().touch_moved);
    frame();
    EXPECT_FALSE(Input::pointer().touch_moved) << "a still finger is stationary";

    feed.release({12, 10}, 1);
    expectFrame(frame(), false, false, true, "the first finger lifts");
}

TEST_F(PointerFeedTest, CancelWheelAndReset) {
    feed.press({1, 1});
    frame();
    // A cancel carries no position and ends the press as a release does, with cancelled set to
    // tell the two apart.
    feed.cancel();
    feed.wheel(1.f);
    feed.wheel(0.5f);
    frame();
    EXPECT_TRUE(Input::pointer().went_up);
    EXPECT_TRUE(Input::pointer().cancelled);
    // Wheel steps within a frame add up, 1 + 0.5, and the next frame starts from 0 again.
    EXPECT_FLOAT_EQ(Input::pointer().wheel, 1.5f);
    frame();
    EXPECT_FLOAT_EQ(Input::pointer().wheel, 0.f);

    feed.press({1, 1});
    frame();
    feed.release({1, 1});
    // Drops the waiting release along with the held state; otherwise the next frame would report
    // the pointer going up.
    feed.reset();  // the app went to the background with the button held
    expectFrame(frame(), false, false, false, "after a reset nothing is held or released");
}

}  // namespace
}  // namespace ougon
