/*
 * Turns the platform's pointer state into one phase, position and movement per query. Touch mode
 * takes movement from the pointer itself, while mouse mode measures it from _prev_pos, which a
 * press sets and each movement read advances.
 */
#include "services/InputManager.h"

#include "core/Enums.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"

namespace ougon {

namespace {
Vec3 toVec3(Vec2 v) { return {v.x, v.y, 0.f}; }
}  // namespace

#if defined(__ANDROID__)
const bool InputManager::_is_android = true;
#else
const bool InputManager::_is_android = false;
#endif
#if defined(__APPLE__) && defined(OUGON_IOS)
const bool InputManager::_is_ios = true;
#else
const bool InputManager::_is_ios = false;
#endif
const bool InputManager::_is_editor = _is_android ? false : !_is_ios;

bool InputManager::touchMode() { return !_is_editor || Input::pointer().is_touch; }

InputPhase InputManager::GetPhase() {
    const PointerState& p = Input::pointer();
    if (touchMode()) {
        // Going down is tested first, so a press and release within one frame reads as Began.
        if (p.went_down) return InputPhase::Began;
        if (p.cancelled) return InputPhase::Cancel;
        if (p.went_up) return InputPhase::Ended;
        if (p.held) return p.touch_moved ? InputPhase::Moved : InputPhase::Stay;
        return InputPhase::None;
    }
    if (p.went_down) {
        _prev_pos = toVec3(p.position);
        return InputPhase::Began;
    }
    // A held mouse counts as Moved even while still; mouse mode has no Stay or Cancel.
    if (p.held) return InputPhase::Moved;
    if (p.went_up) return InputPhase::Ended;
    return InputPhase::None;
}

Vec3 InputManager::GetPosition() {
    if (GetPhase() == InputPhase::None) return {};
    return toVec3(Input::pointer().position);
}

Vec3 InputManager::GetDeltaPosition() {
    if (GetPhase() == InputPhase::None) return {};
    const PointerState& p = Input::pointer();
    if (touchMode()) return toVec3(p.delta);
    const Vec3 pos = toVec3(p.position);
    const Vec3 delta = pos - _prev_pos;
    // After a press at (100, 200), a read at (110, 195) gives (10, -5, 0), and a second read there
    // gives zero.
    _prev_pos = pos;
    return delta;
}

bool InputManager::isTapOverUiObject() { return EventSystem::isPointerOverUi(Input::pointer().position); }

}  // namespace ougon
