// The per-frame pointer state.

#include "platform/Input.h"

#include "platform/EngineContext.h"

namespace ougon {

PointerState& Input::mutablePointer() { return EngineContext::state().input.pointer; }

Vec2 Input::screenSize() { return EngineContext::state().input.screen; }

void Input::setScreenSize(Vec2 s) { EngineContext::state().input.screen = s; }

// Position, held and finger stay as they are: a finger resting on the screen sends no new event,
// yet it must still count as held in this frame.
void Input::beginFrame() {
    PointerState& p = mutablePointer();
    p.went_down = false;
    p.went_up = false;
    p.cancelled = false;
    p.touch_moved = false;
    p.delta = {};
    p.wheel = 0.f;
}

}  // namespace ougon
