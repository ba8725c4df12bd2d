#pragma once
// One view of the player's input for the whole game: the phase of the first touch (touch screens)
// or of the mouse's primary button (desktop) in this frame, its position and movement, and whether
// it lies on a UI object.

#include "base/Math.h"
#include "core/EnumTypes.h"

namespace ougon {

class InputManager {
public:
    static InputPhase GetPhase();
    // Screen pixels, y down; (0, 0, 0) when nothing is pressed.
    static Vec3 GetPosition();
    // Movement in screen pixels since the previous read (mouse) or frame (touch).
    static Vec3 GetDeltaPosition();
    // Whether the press lies on a UI raycast target. Only meaningful while GetPhase() is not None.
    static bool isTapOverUiObject();

private:
    // Touch mode on the phones, or whenever the platform reports its pointer as a touch.
    static bool touchMode();

    static const bool _is_android;
    static const bool _is_ios;
    static const bool _is_editor;  // mouse mode
    static inline Vec3 _prev_pos;
};

}  // namespace ougon
