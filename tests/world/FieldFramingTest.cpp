// The field framed for screens of every shape: its sky and its lowest bases stand between the
// notch and the HUD, the view is never narrower than the reference, and the camera can slide far
// enough to show the bases at the field's edges.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Node.h"
#include "world/FieldFraming.h"

namespace ougon::test {
namespace {


TEST(FieldFraming, TheFieldStandsBetweenTheNotchAndTheHudOnEveryScreen) {
    struct Case {
        float w, h, top, bottom;  // screen pixels and the safe area's top and bottom insets
    };
    const Case cases[] = {
        {640, 1136, 0, 0},   {720, 1280, 0, 0},    {750, 1334, 0, 0},   {1080, 1920, 0, 0},
        {1125, 2436, 0, 0},  {1125, 2436, 132, 102}, {1536, 2048, 0, 0}, {2048, 1536, 0, 0},
        {1080, 2520, 0, 0},  {2400, 1080, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)) + " top " + std::to_string(int(c.top)));
        const Rect safe{0.f, c.bottom, c.w, c.h - c.top - c.bottom};
        const FieldFraming f = FieldView::frame({c.w, c.h}, safe);
        Camera cam;
        cam.half_height = f.half_height;
        cam.aspect = c.w / c.h;
        cam.position = {0.f, f.y, -10.f};
        EXPECT_NEAR(cam.halfWidth(), f.half_width, 0.01f);
        EXPECT_GE(f.half_width, FieldView::MIN_HALF_WIDTH - 0.01f);
        const float hud_top = c.h - c.bottom - FieldView::HUD_BOTTOM_UNITS * Canvas{}.scaleFor({c.w, c.h});
        const Vec2 screen{c.w, c.h};
        EXPECT_LE(cam.worldToScreen({0.f, FieldView::LOWEST_Y}, screen).y, hud_top + 0.5f) << "above the HUD";
        EXPECT_GE(cam.worldToScreen({0.f, FieldView::TOP_Y}, screen).y, c.top - 0.5f) << "below the notch";
        // Slid to its limit, the view reaches the bases at the field's edges.
        EXPECT_NEAR(f.slide_limit + f.half_width, std::max(FieldView::SLIDE_HALF_WIDTH, f.half_width), 0.01f);
    }
}

}  // namespace
}  // namespace ougon::test
