/*
 * Turns the screen size and safe area into the camera's height, vertical position and sideways
 * limit, and slides the camera within that limit. onFrame compares the remembered screen with the
 * current one and reframes on a difference. Until frameView has run the limit is 0, so a drag
 * would hold the camera at x = 0.
 */
#include "world/CameraController.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/Const.h"
#include "core/Log.h"
#include "platform/Camera.h"
#include "platform/SceneManager.h"
#include "platform/System.h"
#include "services/InputManager.h"
#include "world/FieldFraming.h"

namespace ougon {

namespace {
std::string decimal(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}
}  // namespace

Camera& CameraController::camera() { return SceneManager::instance().active()->camera; }

void CameraController::onCreated() { frameView(); }

void CameraController::init() {
    frameView();
    Log::setDebugLog("カメラX座標", "0.0");
}

void CameraController::onFrame() {
    if (!(System::screenSize() == _framed_screen) || !(System::safeArea() == _framed_safe_area)) frameView();
}

void CameraController::frameView() {
    _framed_screen = System::screenSize();
    _framed_safe_area = System::safeArea();
    const FieldFraming f = FieldView::frame(_framed_screen, _framed_safe_area);
    Camera& cam = camera();
    cam.half_height = f.half_height;
    cam.position.y = f.y;
    _camera_slide_max_pos_x = f.slide_limit;
    // A new screen can lower the limit: at x = 2.5 with a limit of 2 the camera is pulled back to
    // 2 at once, without waiting for a drag.
    cam.position.x = std::clamp(cam.position.x, -f.slide_limit, f.slide_limit);
    Log::setDebugLog("カメラ右端座標", decimal(f.half_width));
    Log::setDebugLog("カメラ最大座標", decimal(_camera_slide_max_pos_x));
}

void CameraController::update() {
    const float dx = InputManager::GetDeltaPosition().x;
    const float limit = _camera_slide_max_pos_x;
    Camera& cam = camera();
    // The minus sign moves the camera against the drag, so the field appears to follow it.
    float x = cam.position.x + dx * -Const::CAMERA_SLIDE_COEFFICIENT;
    if (x >= limit) {
        x = limit;
    } else if (x <= -limit) {
        x = -limit;
    }
    cam.position.x = x;
    Log::setDebugLog("カメラX座標", decimal(x));
}

}  // namespace ougon
