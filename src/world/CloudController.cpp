#include "world/CloudController.h"

#include <cmath>

#include "base/Random.h"
#include "core/Const.h"
#include "core/Enums.h"
#include "platform/Node.h"
#include "platform/NodeLookup.h"
#include "platform/Tween.h"

namespace ougon {

namespace {
// Back clouds are farther away: they take longer to cross.
constexpr float kBackTravelFactor = 1.5f;
}  // namespace

void CloudController::init(CLOUD_LAYER layer, WINDOW_DIRECTION wind_direction) {
    _layer = layer;
    _wind_direction = wind_direction;

    Node& cloud = node();
    Sprite& sprite = need(cloud.sprite, cloud, "sprite");
    sprite.order = layer == CLOUD_LAYER::FRONT ? Const::ORDER_CLOUD_FRONT : Const::ORDER_CLOUD_BACK;

    // Centred this far from the middle, the cloud is just outside the background.
    const float width = sprite.bounds().x * std::abs(cloud.transform.scale.x);
    const float half = (width + Const::BG_WIDTH) * 0.5f;
    const float y = Random::range(Const::CLOUD_INIT_POS_Y_MIN, Const::CLOUD_INIT_POS_Y_MAX);

    const bool to_right = wind_direction == WINDOW_DIRECTION::RIGHT;
    const float start_x = to_right ? -half : half;
    const float end_x = -start_x;
    sprite.flip_x = to_right;
    cloud.setWorldPosition({start_x, y, cloud.worldPosition().z});

    float travel_time = Random::range(Const::CLOUD_MOVE_TIME_MIN, Const::CLOUD_MOVE_TIME_MAX);
    if (layer == CLOUD_LAYER::BACK) travel_time *= kBackTravelFactor;

    // The move works on the local x; the parent's offset carries over from the start.
    const float parent_x = cloud.worldPosition().x - cloud.transform.position.x;
    tween::moveX(&cloud, end_x - parent_x, travel_time)->setEase(Ease::Linear)->setAmbient()->onComplete([&cloud] {
        cloud.destroy();
    });
}

}  // namespace ougon
