// The frame loop's pacing: the full rate for input and watched motion and a while after them,
// the low rates at rest and without the focus.
#include <gtest/gtest.h>

#include "app/FramePacer.h"

namespace ougon {
namespace {

constexpr double kFull = 1.0 / 60.0;
constexpr double kIdle = 1.0 / FramePacer::IDLE_RATE;
constexpr double kUnfocused = 1.0 / FramePacer::UNFOCUSED_RATE;
constexpr double kLinger = FramePacer::LINGER_SECONDS;

struct Step {
    double at;  // seconds
    FrameActivity activity;
    double interval;
    const char* what;
};

TEST(FramePacerTest, IntervalFollowsWhatTheFramesShow) {
    const FrameActivity rest{}, input{true, false, true}, motion{false, true, true};
    const FrameActivity away{false, false, false}, away_motion{false, true, false}, away_input{true, false, false};
    const Step steps[] = {
        {0.0, rest, kIdle, "at rest"},
        {1.0, input, kFull, "touched"},
        {1.0 + kLinger * 0.9, rest, kFull, "a short time after the touch"},
        {1.0 + kLinger * 1.1, rest, kIdle, "rest again"},
        {3.0, motion, kFull, "a dialog opening"},
        {3.0 + kLinger * 0.5, motion, kFull, "still opening"},
        {3.0 + kLinger * 1.4, rest, kFull, "after the last moving frame"},
        {3.0 + kLinger * 1.6, rest, kIdle, "rest"},
        {5.0, away, kUnfocused, "unfocused"},
        {5.1, away_motion, kUnfocused, "unfocused, a tap effect playing"},
        {5.2, away_input, kFull, "clicked while unfocused"},
        {5.3, away, kUnfocused, "unfocused after the click"},
        {5.4, rest, kFull, "focused again within the click's linger"},
        {6.0, rest, kIdle, "rest"},
    };
    FramePacer pacer(60.0);
    for (const Step& s : steps) {
        EXPECT_DOUBLE_EQ(pacer.interval(s.activity, s.at), s.interval) << s.what;
        EXPECT_EQ(pacer.atFullRate(), s.interval == kFull) << s.what;
    }
}

TEST(FramePacerTest, FullRateIsTheDisplaysAndRestRatesDoNotExceedIt) {
    FramePacer pacer(60.0);
    pacer.setFullRate(144.0);
    EXPECT_DOUBLE_EQ(pacer.interval({true, false, true}, 0.0), 1.0 / 144.0);
    pacer.setFullRate(0.0);  // a display that does not say keeps the last rate
    EXPECT_DOUBLE_EQ(pacer.interval({true, false, true}, 0.1), 1.0 / 144.0);
    EXPECT_DOUBLE_EQ(pacer.interval({}, 10.0), kIdle);
    pacer.setFullRate(12.0);  // a display slower than the rate at rest
    EXPECT_DOUBLE_EQ(pacer.interval({}, 20.0), 1.0 / 12.0);
    EXPECT_DOUBLE_EQ(pacer.interval({false, false, false}, 21.0), kUnfocused);
}

}  // namespace
}  // namespace ougon
