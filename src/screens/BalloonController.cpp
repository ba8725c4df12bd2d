#include "screens/BalloonController.h"

#include <cmath>
#include <string>

#include "base/Random.h"
#include "core/Const.h"
#include "core/GameData.h"
#include "platform/EventSystem.h"
#include "platform/FrameTime.h"
#include "platform/Node.h"
#include "platform/NodeLookup.h"
#include "platform/Tween.h"
#include "world/FacilityController.h"
#include "text/Texts.h"
#include "world/FacilityManager.h"

namespace ougon {

namespace {
// The middle of the top of `speaker` on screen (screen pixels are y down), in the frame of the
// panel whose screenToRectMatrix is `from_screen`.
Vec2 headIn(const Affine& from_screen, const Node& speaker) {
    const Rect on_screen = EventSystem::screenRect(speaker);
    return from_screen.apply({on_screen.x + on_screen.w * 0.5f, on_screen.y});
}
}  // namespace

void BalloonController::onStart() {
    _balloon_cg = &node();
    need(_balloon_cg->group, *_balloon_cg, "group");
    need(node().rect, node(), "rect");
    need(node().image, node(), "image");
    _balloon_text_node = &childAt(node(), "Text");
    _balloon_text = &need(_balloon_text_node->label, *_balloon_text_node, "label");
    if (Node* canvas = node().canvasNode()) _title_panel = canvas->find(Const::CANVAS_TITLEPANEL_PATH);
}

Node* BalloonController::chooseSpeaker() const {
    if (!FacilityManager::instance || !node().parent()) return nullptr;
    const Node& panel = *node().parent();
    const Rect room = panel.localRect();  // centred on the panel's origin, y up
    const Rect own = node().localRect();
    const Vec2 size{own.w, own.h};
    const Affine from_screen = EventSystem::screenToRectMatrix(panel);
    Node* best = nullptr;
    float best_x = 0.f;
    for (const auto& child : FacilityManager::instance->node().children()) {
        const auto* facility = child->controller<FacilityController>();
        if (!facility || facility->type() == FACILITY_TYPE::BASE || !child->activeInHierarchy()) continue;
        const Vec2 head = headIn(from_screen, *child);
        const bool fits = std::abs(head.x) + size.x * 0.5f <= room.w * 0.5f - EDGE_ROOM &&
                          head.y >= room.y + HUD_ROOM && head.y + size.y <= room.y + room.h - EDGE_ROOM;
        if (fits && (!best || std::abs(head.x) < std::abs(best_x))) {
            best = child.get();
            best_x = head.x;
        }
    }
    return best;
}

void BalloonController::placeOver(const Node& speaker) {
    const Vec2 head = headIn(EventSystem::screenToRectMatrix(*node().parent()), speaker);
    // The tail's tip is the middle of the balloon's lower edge.
    node().rect->anchored_position = {head.x, head.y + node().localRect().h * 0.5f};
}

void BalloonController::onLanguageChanged() {
    if (_balloon_text && !_balloon_text->text.empty()) _balloon_text->text = Texts::get(_tip);
}

void BalloonController::onFrame() {
    if (GameData::scene == SCENE::LOGO || GameData::scene == SCENE::TITLE) return;
    // Not through the title plate while it leaves.
    if (_title_panel && _title_panel->activeInHierarchy()) return;
    // While play goes on, the balloon follows its speaker as the camera slides; while a list
    // lifts the menu panel it is out of sight (its timers go on).
    const bool at_rest = GameData::scene == SCENE::GAME || GameData::scene == SCENE::DIALOG;
    if (_diaplay_flag && _speaker && GameData::scene == SCENE::GAME) placeOver(*_speaker);
    node().image->enabled = at_rest;
    _balloon_text_node->setActive(at_rest);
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
            _tip = TIPS[Random::range(0, static_cast<int>(TIPS.size()))];
            _balloon_text->text = Texts::get(_tip);
            _speaker = chooseSpeaker();
            if (_speaker) placeOver(*_speaker);
            tween::fade(_balloon_cg, 1.f, 1.f)->setAmbient();
        }
    }
}

}  // namespace ougon
