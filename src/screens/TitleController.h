#pragma once
// The title panel over the game scene: a blinking prompt waits for a touch, then the title slides
// away, the gold block and the menu bar come in and play begins.

#include <functional>

#include "platform/Controller.h"
#include "platform/SingleInstance.h"
#include "platform/Tween.h"

namespace ougon {

class Node;

class TitleController : public Controller, public SingleInstance<TitleController> {
public:
    void init();
    // Every frame while the game state is TITLE.
    void update();

    bool title_end_flag = false;
    // Called once the title has gone and play has begun; set by the game's loop, which pays the
    // time away then.
    std::function<void()> on_closed;

private:
    void endTitle();

    Node* _title_panel_cg = nullptr;
    Node* _title_rt = nullptr;
    Node* _tap_screen_rt = nullptr;
    TweenPtr _tap_screen_tween;
    bool _touch_on_control = false;  // the touch under way began on a control over the title
};

}  // namespace ougon
