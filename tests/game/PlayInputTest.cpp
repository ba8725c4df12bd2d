// Touches during play: a press on the field earns once, on its first frame; a touch on the UI earns
// nothing and slides nothing; a drag slides the camera by -0.5 times the drag within its limit.
#include "game/GameTestSupport.h"

#include "data/UserData.h"
#include "platform/Camera.h"
#include "platform/EventSystem.h"
#include "platform/SceneManager.h"
#include "world/CameraController.h"
#include "world/FieldFraming.h"

namespace ougon::test {
namespace {

class PlayInputTest : public GameTest {
protected:
    void SetUp() override { startPlaying(); }
    void remember() {
        gold = UserData::gold;
        play_time = UserData::play_time;
        taps = UserData::tap_count;
        digs = timesPlayed("Sounds/SE1");
    }
    // What the game paid since remember(), beside the gold per second of the ticks meanwhile.
    BigInt tapGoldPaid() const {
        return UserData::gold - gold - UserData::second_gold * (UserData::play_time - play_time);
    }
    BigInt gold;
    int play_time = 0, taps = 0;
    long digs = 0;
};

TEST_F(PlayInputTest, OnlyTheFirstFrameOfAPressOnTheFieldEarns) {
    ASSERT_GT(UserData::tap_gold, 0);
    remember();
    run("press 375 800");
    EXPECT_EQ(UserData::tap_count, taps + 1);
    EXPECT_EQ(timesPlayed("Sounds/SE1"), digs + 1);
    Node& tap_panel = node("Canvas/SafeArea/TapPanel");
    const auto effects = childrenNamed(tap_panel, "Tap");
    ASSERT_EQ(effects.size(), 1u);
    const Node& effect = *effects.front();
    EXPECT_NEAR(effect.rect->anchored_position.x, 0.f, 0.5f);  // under the finger
    EXPECT_NEAR(effect.rect->anchored_position.y, 667.f - 800.f, 0.5f);
    EXPECT_EQ(effect.find("TapText")->label->text, "+" + UserData::getGoldToString(GOLD_TYPE::TAP));

    run("wait 0.5\nrelease 375 800\nwait 0.2");
    EXPECT_EQ(UserData::tap_count, taps + 1);
    EXPECT_EQ(timesPlayed("Sounds/SE1"), digs + 1);
    EXPECT_EQ(tapGoldPaid(), UserData::tap_gold);
    EXPECT_TRUE(childrenNamed(tap_panel, "Tap").empty());  // the effect is gone after 0.3 s
    EXPECT_EQ(cameraX(), 0.f);  // holding still is no drag
}

TEST_F(PlayInputTest, ATouchOnTheMenuBarOrTheGoldBlockEarnsNothingAndSlidesNothing) {
    const Rect plate = EventSystem::screenRect(node(onCanvas(Const::CANVAS_GOLD_PATH) + "/GoldPlate"));
    const int plate_y = int(plate.y + plate.h * 0.5f);
    const std::string y = " " + std::to_string(plate_y);
    const std::string right = std::to_string(int(plate.x + plate.w - 30)), left = std::to_string(int(plate.x + 30));
    const std::string on_plate[] = {
        // From the bar's background between two buttons, along the buttons.
        "press 125 1259\nmove 200 1259\nmove 300 1259\nrelease 300 1259\nwait 0.2",
        // Along the gold plate, from one end to the other.
        "press " + right + y + "\nmove " + left + y + "\nrelease " + left + y + "\nwait 0.2",
    };
    for (const std::string& script : on_plate) {
        SCOPED_TRACE(script);
        remember();
        run(script);
        EXPECT_EQ(UserData::tap_count, taps);
        EXPECT_EQ(timesPlayed("Sounds/SE1"), digs);
        EXPECT_EQ(tapGoldPaid(), 0);
        EXPECT_EQ(cameraX(), 0.f);
        EXPECT_EQ(GameData::scene, SCENE::GAME);
    }
}

TEST_F(PlayInputTest, ADragSlidesTheCameraByMinusHalfTheDragAndStopsAtTheLimit) {
    // The limit: the slide's half-width less half the visible width (about 184 at 750 x 1334).
    const float limit = CameraController::instance->slideLimit();
    const Camera& camera = SceneManager::instance().active()->camera;
    EXPECT_FLOAT_EQ(limit, FieldView::SLIDE_HALF_WIDTH - camera.halfWidth());
    ASSERT_GT(limit, 162.5f + 5.f);
    struct Step {
        const char* command;
        float camera_x;
        float limits;  // the expected x is camera_x + limits x the limit
    };
    const Step steps[] = {
        {"press 375 800", 0.f, 0},
        {"move 415 800", -20.f, 0},  // 40 to the right: the world follows the finger
        {"move 335 790", 20.f, 0},   // only x counts
        {"move 700 800", -162.5f, 0},
        {"release 700 800", -162.5f, 0},
        {"press 20 800", -162.5f, 0},
        {"move 745 800", 0.f, -1},  // -525 would be past the limit
        {"move 749 800", 0.f, -1},
        {"move 739 800", 5.f, -1},  // back at once
        {"move 729 800", 10.f, -1},
        {"release 729 800", 10.f, -1},
        {"press 745 800", 10.f, -1},
        {"move 0 800", 0.f, 1},  // 372.5 further: past the other limit
        {"move 40 800", -20.f, 1},
        {"move 0 800", 0.f, 1},
    };
    remember();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.command);
        run(s.command);
        EXPECT_FLOAT_EQ(cameraX(), s.camera_x + s.limits * limit);
    }
    EXPECT_EQ(UserData::tap_count, taps + 3);  // each press was a tap as well
}

}  // namespace
}  // namespace ougon::test
