#include "screens/BalloonController.h"

#include <string>

#include "core/Const.h"
#include "core/GameData.h"
#include "platform/Node.h"
#include "platform/Services.h"
#include "platform/Tween.h"
#include "world/NodeLookup.h"

namespace ougon {

void BalloonController::onStart() {
    _balloon_cg = &node();
    need(_balloon_cg->group, *_balloon_cg, "group");
    Node& text = childAt(node(), "Text");
    _balloon_text = &need(text.label, text, "label");
}

void BalloonController::onFrame() {
    if (GameData::scene == SCENE::LOGO || GameData::scene == SCENE::TITLE) return;
    const float dt = Time::deltaTime();
    if (_diaplay_flag) {
        _diaplay_time -= dt;
        if (_diaplay_time <= 0.f) {
            _diaplay_flag = false;
            _diaplay_time = 0.f;
            _display_wait_time = Const::BALLOON_DISPLAY_WAIT_TIME;
            tween::fade(_balloon_cg, 0.f, 1.f)->setAmbient();
        }
    } else {
        _display_wait_time -= dt;
        if (_display_wait_time <= 0.f) {
            _diaplay_flag = true;
            _diaplay_time = Const::BALLOON_DISPLAY_TIME;
            _display_wait_time = 0.f;
            const int index = Random::range(0, static_cast<int>(_message_list.size()));
            _balloon_text->text = std::string(_message_list[index]);
            tween::fade(_balloon_cg, 1.f, 1.f)->setAmbient();
        }
    }
}

}  // namespace ougon
