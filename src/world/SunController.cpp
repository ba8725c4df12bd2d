/*
 * Sets the sun up in one call: init draws a face from the sprites of one folder and leaves the
 * turning of the ring to an endless tween, so no code here runs per frame. The wind is read once,
 * and the ring keeps the direction it had at that moment.
 */
#include "world/SunController.h"

#include <string>

#include "base/Random.h"
#include "core/Const.h"
#include "core/GameData.h"
#include "platform/NodeLookup.h"
#include "platform/Resources.h"
#include "platform/Tween.h"

namespace ougon {

namespace {
constexpr float kFullTurn = 360.f;
}  // namespace

void SunController::init() {
    const std::string folder = std::string(Const::RESOURCE_SPRITE_PATH) + "Sun";
    _sun_face_sprite = Resources::sprites(folder);
    // Without sprites there would be no valid index for the draw below.
    if (_sun_face_sprite.empty()) throw ResourceError(folder + ": no sun faces");
    Node& face = childAt(node(), "Face");
    need(face.sprite, face, "sprite").sprite =
        _sun_face_sprite[static_cast<size_t>(Random::range(0, static_cast<int>(_sun_face_sprite.size())))];

    _wind_direction = GameData::wind_direction;

    // Angles grow counter-clockwise; each turn starts again from the starting angle.
    Node& circle = childAt(node(), "Circle");
    // A ring placed at 30 degrees turns to 390 with LEFT and to -330 otherwise; both look like 30,
    // so the restart of the loop does not show.
    const float turn = _wind_direction == WINDOW_DIRECTION::LEFT ? kFullTurn : -kFullTurn;
    tween::rotate(&circle, circle.transform.rotation + turn, Const::SUN_CIRCLE_ROTATION_TIME, RotateMode::FullTurn)
        ->setEase(Ease::Linear)
        ->setLoops(-1, LoopType::Restart);
}

}  // namespace ougon
