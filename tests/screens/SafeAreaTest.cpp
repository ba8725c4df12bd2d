// Fitting a panel to the device's safe area, as fractions of the screen.
#include <gtest/gtest.h>

#include <memory>

#include "platform/EngineContext.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/System.h"
#include "screens/SafeAreaController.h"

namespace ougon {
namespace {

// The panel starts with position and size offsets, so the zeros expected for a full screen show
// that the fit cleared them. onStart runs here; each test then sets the screen and drives onFrame
// by hand.
class SafeAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel.rect = RectTransform{};
        panel.rect->anchored_position = {12, 34};
        panel.rect->size_delta = {-50, -60};
        fitter = static_cast<SafeAreaController*>(panel.addController(std::make_unique<SafeAreaController>()));
        fitter->onStart();
    }
    // Declared before the panel, so it is built first and destroyed last.
    EngineContext engine;
    Node panel{"SafeArea"};
    SafeAreaController* fitter = nullptr;
};

TEST_F(SafeAreaTest, TheWholeScreenGivesTheFullAnchors) {
    Input::setScreenSize({400, 800});
    fitter->onFrame();
    EXPECT_EQ(panel.rect->anchor_min, (Vec2{0, 0}));
    EXPECT_EQ(panel.rect->anchor_max, (Vec2{1, 1}));
    EXPECT_EQ(panel.rect->anchored_position, (Vec2{0, 0}));
    EXPECT_EQ(panel.rect->size_delta, (Vec2{0, 0}));
}

TEST_F(SafeAreaTest, ANotchedScreenIsRefittedWhenItsSafeAreaChanges) {
    Input::setScreenSize({400, 800});
    fitter->onFrame();
    // Taking 40 off each end of the 800 high screen leaves 720, so the anchors run from 40 / 800 =
    // 0.05 to 760 / 800 = 0.95.
    System::setSafeAreaInsets({0, 40, 0, 40});
    fitter->onFrame();
    EXPECT_FLOAT_EQ(panel.rect->anchor_min.y, 0.05f);
    EXPECT_FLOAT_EQ(panel.rect->anchor_max.y, 0.95f);
    EXPECT_FLOAT_EQ(panel.rect->anchor_min.x, 0.f);
    EXPECT_FLOAT_EQ(panel.rect->anchor_max.x, 1.f);
    EXPECT_EQ(fitter->last_safe_area, (Rect{0, 40, 400, 720}));
}

}  // namespace
}  // namespace ougon
