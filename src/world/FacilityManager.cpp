#include "world/FacilityManager.h"

#include <algorithm>

#include "base/DevLog.h"
#include "core/Const.h"
#include "core/GameData.h"
#include "data/UserData.h"
#include "platform/FrameTime.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "world/FacilityController.h"

namespace ougon {

void FacilityManager::init() {
    _facility_prefab = std::string(Const::RESOURCE_PREFAB_PATH) + "Facility";
    Resources::json(_facility_prefab);  // a missing template shows at start, not at the first purchase
    for (const auto& [type, facilities] : UserData::facility_data) {
        for (const auto& [no, facility] : facilities) {
            // Level 0 means not owned, so such an entry takes up no character position.
            if (facility.lv > 0) createFacility(type, no);
        }
    }
}

FacilityController* FacilityManager::createFacility(FACILITY_TYPE type, int no) {
    Vec2 position;
    if (type == FACILITY_TYPE::BASE) {
        const auto& bases = Const::FACILITY_BASE_POS_LIST;
        if (no < 1 || no > static_cast<int>(bases.size())) {
            DevLog::error("拠点 " + std::to_string(no) + " の位置がありません");
            return nullptr;
        }
        position = bases[static_cast<size_t>(no - 1)];
    } else {
        const auto& places = GameData::facility_chara_pos_list;
        if (GameData::facility_pos_idx >= static_cast<int>(places.size())) {
            DevLog::error(std::string(name(type)) + " " + std::to_string(no) + " を置く場所が残っていません");
            return nullptr;
        }
        position = places[static_cast<size_t>(GameData::facility_pos_idx)];
        GameData::facility_pos_idx += 1;
    }

    Node* facility = SceneManager::instance().instantiate(_facility_prefab, &node());
    auto* controller = facility->controller<FacilityController>();
    if (!controller) throw ResourceError(_facility_prefab + ": needs a FacilityController");
    controller->init(type, no, position.x, position.y);
    if (controller->idles()) _idling.push_back(controller);
    return controller;
}

void FacilityManager::onFrame() {
    // People and animals keep their first state while the logo and the title show.
    if (GameData::scene == SCENE::LOGO || GameData::scene == SCENE::TITLE) return;
    const auto later = [](const IdleTimer& a, const IdleTimer& b) { return a.due > b.due; };
    const double frame_start = _idle_clock;
    _idle_clock += Time::deltaTime();
    // A new facility changes its state at its first frame of play (started with the others of
    // its frame, so in placement order).
    for (; _timed < _idling.size() && _idling[_timed]->started(); ++_timed) {
        _timers.push_back({frame_start, _timed});
        std::push_heap(_timers.begin(), _timers.end(), later);
    }
    _ran_out.clear();
    while (!_timers.empty() && _timers.front().due < _idle_clock) {
        std::pop_heap(_timers.begin(), _timers.end(), later);
        _ran_out.push_back(_timers.back().order);
        _timers.pop_back();
    }
    // Those of one frame draw their next states in the order they were placed.
    std::sort(_ran_out.begin(), _ran_out.end());
    for (const size_t order : _ran_out) {
        _timers.push_back({_idle_clock + _idling[order]->changeAnime(), order});
        std::push_heap(_timers.begin(), _timers.end(), later);
    }
}

}  // namespace ougon
