/*
 * Runs the title from its blinking prompt until it has slid away. After init() has found the
 * nodes, update() reads the touch phase on each call; the first press not held by a control starts
 * the leaving sequence and raises title_end_flag, which keeps later calls from starting it again.
 * When the sequence completes, endTitle() moves the scene on and calls on_closed.
 */
#include "screens/TitleController.h"

#include "core/GameData.h"
#include "platform/Node.h"
#include "platform/NodeLookup.h"
#include "screens/CanvasController.h"
#include "services/DialogManager.h"
#include "services/InputManager.h"
#include "services/SeManager.h"

namespace ougon {

void TitleController::init() {
    _title_panel_cg = &node();
    need(_title_panel_cg->group, *_title_panel_cg, "group");
    _title_rt = &childAt(node(), "Title");
    _tap_screen_rt = &childAt(node(), "TapScreen");
    need(_tap_screen_rt->group, *_tap_screen_rt, "group");
    _tap_screen_tween = tween::fade(_tap_screen_rt, 0.f, 0.5f);
    // Loops without end, so the blink runs until endTitle() kills it.
    _tap_screen_tween->setLoops(-1, LoopType::Yoyo);
}

void TitleController::update() {
    // A touch that begins on a control over the title (its transfer button, the transfer panel)
    // is the control's to its end, even once the control has gone.
    const InputPhase phase = InputManager::GetPhase();
    if (phase == InputPhase::Began) _touch_on_control = InputManager::isTapOverUiObject();
    if (_touch_on_control) {
        if (phase == InputPhase::Ended || phase == InputPhase::Cancel || phase == InputPhase::None)
            _touch_on_control = false;
        return;
    }
    // Any phase but None counts, so a press already under way at the first call also starts the
    // leaving.
    if (title_end_flag || phase == InputPhase::None) return;

    SeManager::instance->playSe(SE::SE0);
    GameData::scene = SCENE::MENU_MOVE;

    auto leave = tween::sequence();
    leave->appendInterval(0.25f)
        ->append(tween::fade(_title_panel_cg, 0.f, 1.f))
        ->join(tween::moveAnchoredY(_title_rt, 500.f, 1.f, true))
        ->join(tween::moveAnchoredY(_tap_screen_rt, -500.f, 1.f, true));
    leave->setLink(&node())->onComplete([this] { endTitle(); });

    CanvasController::instance->displayMenu();
    title_end_flag = true;
}

void TitleController::endTitle() {
    DialogManager::finishMove(SCENE::MENU_MOVE, SCENE::GAME);
    _tap_screen_tween->kill();
    node().setActive(false);
    if (on_closed) on_closed();
}

}  // namespace ougon
