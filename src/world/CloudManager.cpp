/*
 * Runs two independent countdowns, one per layer, and spawns a cloud whenever one reaches zero.
 * init must come first: it sets the template path and fills the picture lists that createCloud
 * draws from. A new cloud becomes a child of this node and is then handed to its CloudController,
 * which moves and destroys it.
 */
#include "world/CloudManager.h"

#include "base/Random.h"
#include "core/Common.h"
#include "core/Const.h"
#include "core/GameData.h"
#include "platform/FrameTime.h"
#include "platform/NodeLookup.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "world/CloudController.h"

namespace ougon {

namespace {
// Back clouds come half as often as front clouds.
constexpr float kBackWaitFactor = 2.f;
}  // namespace

void CloudManager::init() {
    _cloud_prefab = std::string(Const::RESOURCE_PREFAB_PATH) + "Cloud";
    Resources::json(_cloud_prefab);  // a missing template fails here, not at the first cloud

    _cloud_sprite.clear();
    for (CLOUD_LAYER layer : values<CLOUD_LAYER>()) {
        const std::string folder =
            std::string(Const::RESOURCE_SPRITE_PATH) + "Cloud/" + Common::convertCamel(name(layer));
        std::vector<SpriteRef> pictures = Resources::sprites(folder);
        // createCloud picks a random index from this list, and an empty list would have no valid
        // one.
        if (pictures.empty()) throw ResourceError(folder + ": no cloud pictures");
        _cloud_sprite[layer] = std::move(pictures);
    }
}

float CloudManager::nextWait(CLOUD_LAYER layer) {
    const float wait = Random::range(Const::CLOUD_CREATE_TIME_MIN, Const::CLOUD_CREATE_TIME_MAX);
    // A drawn wait of 7 s stays 7 s for the front layer and becomes 14 s for the back.
    return layer == CLOUD_LAYER::BACK ? kBackWaitFactor * wait : wait;
}

void CloudManager::update() {
    const float dt = Time::deltaTime();
    _cloud_front_create_time -= dt;
    if (_cloud_front_create_time <= 0.f) {
        // The wind is read at each spawn, so a change of direction affects new clouds while those
        // on their way keep their course.
        createCloud(CLOUD_LAYER::FRONT, GameData::wind_direction);
        _cloud_front_create_time = nextWait(CLOUD_LAYER::FRONT);
    }
    _cloud_back_create_time -= dt;
    if (_cloud_back_create_time <= 0.f) {
        createCloud(CLOUD_LAYER::BACK, GameData::wind_direction);
        _cloud_back_create_time = nextWait(CLOUD_LAYER::BACK);
    }
}

CloudController* CloudManager::createCloud(CLOUD_LAYER layer, WINDOW_DIRECTION wind_direction) {
    Node* cloud = SceneManager::instance().instantiate(_cloud_prefab, &node(), true);
    CloudController* controller = cloud->controller<CloudController>();
    if (!controller) throw ResourceError(_cloud_prefab + ": needs a CloudController");

    const std::vector<SpriteRef>& pictures = _cloud_sprite.at(layer);
    // The index relies on the integer range leaving out its upper end: 3 pictures give 0, 1 or 2.
    need(cloud->sprite, *cloud, "sprite").sprite =
        pictures[static_cast<size_t>(Random::range(0, static_cast<int>(pictures.size())))];

    // Must follow the choice of picture, because init measures the sprite's width to place the
    // cloud just outside the background.
    controller->init(layer, wind_direction);
    return controller;
}

}  // namespace ougon
