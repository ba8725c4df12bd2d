#pragma once
// Frames the field for the screen (FieldFraming.h), again whenever the screen or its safe area
// changes, and slides the world camera sideways when the player drags on the field.

#include "base/Math.h"
#include "platform/Controller.h"
#include "platform/SingleInstance.h"

namespace ougon {

struct Camera;

class CameraController : public Controller, public SingleInstance<CameraController> {
public:
    void init();
    // Frames the view as soon as the scene is made: its first frame is drawn before any
    // controller starts, and a picture drawn at the scene file's default scale would be
    // rasterised (and kept) at that size too.
    void onCreated() override;
    void onFrame() override;
    // A drag frame on the field: moves the camera by -0.5 times the horizontal drag.
    void update();

    float slideLimit() const { return _camera_slide_max_pos_x; }

private:
    static Camera& camera();
    void frameView();
    float _camera_slide_max_pos_x = 0.f;
    Vec2 _framed_screen;
    Rect _framed_safe_area;
};

}  // namespace ougon
