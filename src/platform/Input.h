#pragma once
// One view per frame of the first touch or the mouse's primary button, filled by the platform
// backend (or the headless runner), and the size of the game viewport.

#include "base/Math.h"

namespace ougon {

struct PointerState {
    bool went_down = false;  // pressed in this frame
    bool held = false;       // down in this frame (including the press frame)
    bool went_up = false;    // released in this frame
    Vec2 position;           // game-viewport pixels, y down
    Vec2 delta;              // movement since the previous frame, pixels
    long finger = -1;        // touch finger id; -1 for the mouse
    bool is_touch = false;
    bool touch_moved = false;  // touch phase: moved (else stationary) while held
    bool cancelled = false;
    float wheel = 0.f;  // scroll wheel this frame, positive up
};

// What the facade below keeps, one per engine context.
struct InputState {
    PointerState pointer;
    Vec2 screen{750.f, 1334.f};
};

// The current engine context's pointer and screen size.
class Input {
public:
    static const PointerState& pointer() { return mutablePointer(); }
    static PointerState& mutablePointer();
    // Clears the per-frame edges (went_down, went_up, delta, wheel) before new events.
    static void beginFrame();
    // Screen size of the game viewport in pixels.
    static Vec2 screenSize();
    static void setScreenSize(Vec2 s);
};

}  // namespace ougon
