#pragma once
// Slides the world camera sideways when the player drags on the field, within the background.

#include "platform/Controller.h"

namespace ougon {

struct Camera;

class CameraController : public Controller {
public:
    static inline CameraController* instance = nullptr;
    CameraController() { instance = this; }
    ~CameraController() override;

    void init();
    // A drag frame on the field: moves the camera by -0.5 times the horizontal drag.
    void update();

    float slideLimit() const { return _camera_slide_max_pos_x; }

private:
    static Camera& camera();
    float _camera_slide_max_pos_x = 0.f;
};

}  // namespace ougon
