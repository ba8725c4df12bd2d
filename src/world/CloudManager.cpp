/*
 * Loads the cloud template and pictures once, then runs one countdown per layer. When a countdown
 * reaches zero, update makes a cloud: createCloud picks its picture, and launch places it and
 * starts a tween that destroys it at the far side. The wind is read at each spawn, so clouds
 * already drifting keep their course when it changes. init must come before update, since
 * createCloud looks the pictures up by layer.
 */
#include "world/CloudManager.h"

#include <cmath>

#include "base/Random.h"
#include "core/Common.h"
#include "core/Const.h"
#include "core/GameData.h"
#include "platform/FrameTime.h"
#include "platform/NodeLookup.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Tween.h"

namespace ougon {

namespace {
// Back clouds come half as often as front clouds, and are farther away: they take longer to cross.
constexpr float kBackWaitFactor = 2.f;
constexpr float kBackTravelFactor = 1.5f;
}  // namespace

void CloudManager::init() {
    _cloud_prefab = std::string(Const::RESOURCE_PREFAB_PATH) + "Cloud";
    Resources::json(_cloud_prefab);  // a missing template fails here, not at the first cloud

    _cloud_sprite.clear();
    for (CLOUD_LAYER layer : values<CLOUD_LAYER>()) {
        const std::string folder =
            std::string(Const::RESOURCE_SPRITE_PATH) + "Cloud/" + Common::convertCamel(name(layer));
        std::vector<SpriteRef> pictures = Resources::sprites(folder);
        // createCloud picks an index without checking the list, so an empty layer has to be
        // refused here.
        if (pictures.empty()) throw ResourceError(folder + ": no cloud pictures");
        _cloud_sprite[layer] = std::move(pictures);
    }
}

float CloudManager::nextWait(CLOUD_LAYER layer) {
    const float wait = Random::range(Const::CLOUD_CREATE_TIME_MIN, Const::CLOUD_CREATE_TIME_MAX);
    return layer == CLOUD_LAYER::BACK ? kBackWaitFactor * wait : wait;
}

void CloudManager::update() {
    const float dt = Time::deltaTime();
    _cloud_front_create_time -= dt;
    if (_cloud_front_create_time <= 0.f) {
        createCloud(CLOUD_LAYER::FRONT, GameData::wind_direction);
        // The wait is set anew, not added to the remainder: a timer at -0.3 loses that 0.3 s, and
        // a long frame still yields one cloud per layer.
        _cloud_front_create_time = nextWait(CLOUD_LAYER::FRONT);
    }
    _cloud_back_create_time -= dt;
    if (_cloud_back_create_time <= 0.f) {
        createCloud(CLOUD_LAYER::BACK, GameData::wind_direction);
        _cloud_back_create_time = nextWait(CLOUD_LAYER::BACK);
    }
}

Node* CloudManager::createCloud(CLOUD_LAYER layer, WINDOW_DIRECTION wind_direction) {
    Node* cloud = SceneManager::instance().instantiate(_cloud_prefab, &node(), true);
    const std::vector<SpriteRef>& pictures = _cloud_sprite.at(layer);
    // The upper bound is excluded, so three pictures give an index from 0 to 2. The picture must
    // be set before launch, which measures the sprite's width.
    need(cloud->sprite, *cloud, "sprite").sprite =
        pictures[static_cast<size_t>(Random::range(0, static_cast<int>(pictures.size())))];
    launch(*cloud, layer, wind_direction);
    return cloud;
}

void CloudManager::launch(Node& cloud, CLOUD_LAYER layer, WINDOW_DIRECTION wind_direction) {
    Sprite& sprite = *cloud.sprite;
    sprite.order = layer == CLOUD_LAYER::FRONT ? Const::ORDER_CLOUD_FRONT : Const::ORDER_CLOUD_BACK;

    // Centred this far from the middle, the cloud is just outside the background.
    const float width = sprite.bounds().x * std::abs(cloud.transform.scale.x);
    // With a background 20 wide and a cloud 4 wide, half is 12: the cloud spans 10 to 14, its
    // inner edge touching the background's edge at 10.
    const float half = (width + Const::BG_WIDTH) * 0.5f;
    const float y = Random::range(Const::CLOUD_INIT_POS_Y_MIN, Const::CLOUD_INIT_POS_Y_MAX);

    const bool to_right = wind_direction == WINDOW_DIRECTION::RIGHT;
    const float start_x = to_right ? -half : half;
    const float end_x = -start_x;
    sprite.flip_x = to_right;
    cloud.setWorldPosition({start_x, y, cloud.worldPosition().z});

    float travel_time = Random::range(Const::CLOUD_MOVE_TIME_MIN, Const::CLOUD_MOVE_TIME_MAX);
    // A drawn time of 40 s becomes 60 s, so over the same distance a back cloud moves at two
    // thirds of the speed.
    if (layer == CLOUD_LAYER::BACK) travel_time *= kBackTravelFactor;

    // The move works on the local x; the parent's offset carries over from the start.
    const float parent_x = cloud.worldPosition().x - cloud.transform.position.x;
    // With the parent at x = 3, a world end of 12 becomes a local target of 9. The node is
    // destroyed only here, on completion.
    tween::moveX(&cloud, end_x - parent_x, travel_time)->setEase(Ease::Linear)->setAmbient()->onComplete([&cloud] {
        cloud.destroy();
    });
}

}  // namespace ougon
