#include "world/TreasureManager.h"

#include "core/Const.h"
#include "core/GameData.h"
#include "core/TreasureWait.h"
#include "data/UserData.h"
#include "platform/FrameTime.h"
#include "platform/Node.h"
#include "platform/NodeLookup.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"

namespace ougon {

void TreasureManager::init() {
    _treasure_prefab = std::string(Const::RESOURCE_PREFAB_PATH) + "Treasure";
    Resources::json(_treasure_prefab);  // a missing template shows at once, not with the first chest
}

void TreasureManager::update() {
    UserData::treasure_appear_time -= Time::deltaTime();
    if (UserData::treasure_appear_time > 0.f) return;
    if (GameData::treasure_conut < Const::TREASURE_COUNT_MAX) {
        // The template places the chest; it sits in the world, in front of facilities and clouds.
        Node* chest = SceneManager::instance().instantiate(_treasure_prefab, &node());
        need(chest->sprite, *chest, "sprite").order = Const::ORDER_TREASURE;
        GameData::treasure_conut += 1;
    }
    UserData::treasure_appear_time = TreasureWait::draw();
}

}  // namespace ougon
