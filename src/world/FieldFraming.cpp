#include "world/FieldFraming.h"

#include <algorithm>

#include "platform/Node.h"

namespace ougon {

FieldFraming FieldView::frame(Vec2 screen, Rect safe_area) {
    FieldFraming f;
    if (screen.x <= 0.f || screen.y <= 0.f) return f;
    const float canvas_scale = Canvas{}.scaleFor(screen);
    const float bottom_px = safe_area.y + HUD_BOTTOM_UNITS * canvas_scale;
    const float top_px = std::max(0.f, screen.y - (safe_area.y + safe_area.h));
    // Pixels per world unit: the field's height fits between the notch and the HUD, unless the
    // view would then be narrower than the reference.
    const float fit_height = std::max(1.f, screen.y - bottom_px - top_px) / (TOP_Y - LOWEST_Y);
    const float fit_width = screen.x / (2.f * MIN_HALF_WIDTH);
    const float ppu = std::min(fit_height, fit_width);
    f.half_height = screen.y / (2.f * ppu);
    f.half_width = screen.x / (2.f * ppu);
    // The foot of the lowest bases just above the HUD; extra height goes to the sky.
    f.y = LOWEST_Y - bottom_px / ppu + f.half_height;
    f.slide_limit = std::max(0.f, SLIDE_HALF_WIDTH - f.half_width);
    return f;
}

}  // namespace ougon
