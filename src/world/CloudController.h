#pragma once
// One cloud: placed just outside the field on the side the wind comes from, it drifts across at an
// even speed and is destroyed once it has left the other side.

#include "core/Enums.h"
#include "platform/Controller.h"

namespace ougon {

class CloudController : public Controller {
public:
    // Needs the node's world sprite, already given its picture.
    void init(CLOUD_LAYER layer, WINDOW_DIRECTION wind_direction);

private:
    CLOUD_LAYER _layer = CLOUD_LAYER::FRONT;
    WINDOW_DIRECTION _wind_direction = WINDOW_DIRECTION::RIGHT;
};

}  // namespace ougon
