#pragma once
// Where the world camera looks and how far it sees, for a screen of any shape: the field from
// its sky down to the foot of its lowest bases stands between the top of the safe area and the
// HUD at the bottom (the menu bar and the gold block), at least the reference 375 units wide.
// A taller screen sees more sky above and ground below, a wider one more field at the sides;
// the background's surround pictures fill what lies beyond the 750 x 667 field.

#include "base/Math.h"

namespace ougon {

struct FieldFraming {
    float half_height = 333.5f;  // world units, the camera's orthographic half-height
    float y = 0.f;               // the camera's y
    float half_width = 187.5f;   // world units seen either side of the camera's x
    float slide_limit = 0.f;     // the camera's x stays within +-slide_limit
};

class FieldView {
public:
    // The HUD's strip at the bottom of the safe area, canvas units (menu bar and gold block).
    static constexpr float HUD_BOTTOM_UNITS = 262.f;
    // The field that must stand clear of the HUD: from the foot of the lowest bases to the top
    // of the sky.
    static constexpr float LOWEST_Y = -270.f;
    static constexpr float TOP_Y = 333.5f;
    // The narrowest view: the reference screen's 375 units.
    static constexpr float MIN_HALF_WIDTH = 187.5f;
    // How far either side the view may slide: the background and the bases at its edges.
    static constexpr float SLIDE_HALF_WIDTH = 395.f;

    // `screen`: pixels; `safe_area`: pixels, origin bottom left.
    static FieldFraming frame(Vec2 screen, Rect safe_area);
};

}  // namespace ougon
