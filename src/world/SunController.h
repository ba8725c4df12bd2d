#pragma once
// The sun over the field: a random face and a ring of rays that turns without end with the wind,
// counter-clockwise with LEFT and clockwise with RIGHT.

#include <vector>

#include "core/Enums.h"
#include "platform/Controller.h"
#include "platform/Node.h"
#include "platform/SingleInstance.h"

namespace ougon {

class SunController : public Controller, public SingleInstance<SunController> {
public:
    void init();

private:
    std::vector<SpriteRef> _sun_face_sprite;
    WINDOW_DIRECTION _wind_direction = WINDOW_DIRECTION::RIGHT;
};

}  // namespace ougon
