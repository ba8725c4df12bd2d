// The per-frame pointer state.

#include "platform/Input.h"

namespace ougon {

void Input::beginFrame() {
    state_.went_down = false;
    state_.went_up = false;
    state_.cancelled = false;
    state_.touch_moved = false;
    state_.delta = {};
    state_.wheel = 0.f;
}

}  // namespace ougon
