/*
 * Compares the safe area with the last one applied on each frame and, if it differs, converts it
 * into anchors.
 */
#include "screens/SafeAreaController.h"

#include "platform/Node.h"
#include "platform/System.h"

namespace ougon {

void SafeAreaController::onStart() {
    if (node().rect) rect_transform = &node();
}

void SafeAreaController::onFrame() {
    if (!rect_transform) return;
    const Rect area = System::safeArea();
    if (!(area == last_safe_area)) applySafeArea(area);
}

void SafeAreaController::applySafeArea(Rect area) {
    RectTransform& rt = *rect_transform->rect;
    rt.anchored_position = {0.f, 0.f};
    rt.size_delta = {0.f, 0.f};
    const Vec2 screen = System::screenSize();
    if (screen.x > 0.f && screen.y > 0.f) {
        // Pixels become fractions of the screen: with a height of 2000, y = 100 and h = 1800 give
        // 0.05 and 0.95.
        rt.anchor_min = {area.x / screen.x, area.y / screen.y};
        rt.anchor_max = {(area.x + area.w) / screen.x, (area.y + area.h) / screen.y};
    }
    last_safe_area = area;
}

}  // namespace ougon
