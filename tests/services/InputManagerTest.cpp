// The input phases and movements the game reads, from the mouse and from a touch screen.
#include <gtest/gtest.h>

#include "core/Enums.h"
#include "platform/EngineContext.h"
#include "platform/Input.h"
#include "services/InputManager.h"

namespace ougon {
namespace {

// The pointer state is static, so what one frame sets stays until the next; the frame helper
// therefore assigns each field it knows, and its defaults describe a mouse.
class InputManagerTest : public ::testing::Test {
protected:
    EngineContext engine;
    // One frame of the pointer as the platform reports it.
    static void frame(bool down, bool held, bool up, Vec2 position, bool touch = false, bool moved = false,
                      Vec2 delta = {}, bool cancelled = false) {
        PointerState& p = Input::mutablePointer();
        p.went_down = down;
        p.held = held;
        p.went_up = up;
        p.position = position;
        p.delta = delta;
        p.is_touch = touch;
        p.touch_moved = moved;
        p.cancelled = cancelled;
    }
};

// A mouse held still reports Moved on each frame after the press; Stay is expected only from a
// touch.
TEST_F(InputManagerTest, MousePressHeldStillThreeFramesThenReleased) {
    const InputPhase expected[] = {InputPhase::Began, InputPhase::Moved, InputPhase::Moved,
                                   InputPhase::Moved, InputPhase::Ended, InputPhase::None};
    frame(true, true, false, {10, 10});
    EXPECT_EQ(InputManager::GetPhase(), expected[0]);
    for (int i = 1; i <= 3; ++i) {
        frame(false, true, false, {10, 10});
        EXPECT_EQ(InputManager::GetPhase(), expected[i]);
    }
    frame(false, false, true, {10, 10});
    EXPECT_EQ(InputManager::GetPhase(), expected[4]);
    frame(false, false, false, {10, 10});
    EXPECT_EQ(InputManager::GetPhase(), expected[5]);
    // With no button held or released the position reads as zero, although the pointer is still at
    // 10, 10.
    EXPECT_EQ(InputManager::GetPosition(), (Vec3{0, 0, 0}));
}

// The mouse frames carry no delta of their own, so the movement has to come from positions: from
// 100, 200 to 110, 195 gives 10, -5, and that read becomes the new starting point.
TEST_F(InputManagerTest, MouseMovementIsMeasuredFromThePressThenFromEachRead) {
    frame(true, true, false, {100, 200});
    EXPECT_EQ(InputManager::GetPhase(), InputPhase::Began);
    EXPECT_EQ(InputManager::GetDeltaPosition(), (Vec3{0, 0, 0}));
    frame(false, true, false, {110, 195});
    EXPECT_EQ(InputManager::GetPosition(), (Vec3{110, 195, 0}));
    EXPECT_EQ(InputManager::GetDeltaPosition(), (Vec3{10, -5, 0}));
    EXPECT_EQ(InputManager::GetDeltaPosition(), (Vec3{0, 0, 0}));  // the same frame, read again
    frame(false, true, false, {110, 195});
    EXPECT_EQ(InputManager::GetDeltaPosition(), (Vec3{0, 0, 0}));
    // The pointer jumps with no button held. Measured from the last read this would be 190, 105,
    // but movement without a press must count as zero.
    frame(false, false, false, {300, 300});
    EXPECT_EQ(InputManager::GetDeltaPosition(), (Vec3{0, 0, 0}));
}

TEST_F(InputManagerTest, TouchPhasesAndMovementComeFromTheFirstTouch) {
    struct Case {
        bool down, held, up, moved, cancelled;
        InputPhase phase;
    };
    // Ended and Cancel differ only in the cancelled flag, and Moved and Stay only in the moved
    // flag, so each pair pins down what decides between them.
    const Case cases[] = {
        {true, true, false, false, false, InputPhase::Began},
        {false, true, false, true, false, InputPhase::Moved},
        {false, true, false, false, false, InputPhase::Stay},
        {false, false, true, false, false, InputPhase::Ended},
        {false, false, true, false, true, InputPhase::Cancel},
        {false, false, false, false, false, InputPhase::None},
    };
    // The trace adds the expected phase's number to a failure, which tells the rows apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.phase));
        frame(c.down, c.held, c.up, {40, 50}, true, c.moved, {3, 4}, c.cancelled);
        EXPECT_EQ(InputManager::GetPhase(), c.phase);
        // In the None row the frame still carries a position and a delta, and both must be hidden.
        // In the other rows the delta is the reported 3, 4, although the position stays at 40, 50
        // throughout.
        const bool touching = c.phase != InputPhase::None;
        EXPECT_EQ(InputManager::GetPosition(), (touching ? Vec3{40, 50, 0} : Vec3{}));
        EXPECT_EQ(InputManager::GetDeltaPosition(), (touching ? Vec3{3, 4, 0} : Vec3{}));
    }
}

}  // namespace
}  // namespace ougon
