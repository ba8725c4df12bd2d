#include "world/CameraController.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/Const.h"
#include "core/Log.h"
#include "platform/Scene.h"
#include "world/InputManager.h"

namespace ougon {

namespace {
std::string decimal(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}
}  // namespace

CameraController::~CameraController() {
    if (instance == this) instance = nullptr;
}

Camera& CameraController::camera() { return SceneManager::instance().active()->camera; }

void CameraController::init() {
    const float half = camera().halfWidth();
    _camera_slide_max_pos_x = Const::BG_WIDTH * 0.5f - half;
    Log::setDebugLog("カメラ右端座標", decimal(half));
    Log::setDebugLog("カメラ最大座標", decimal(_camera_slide_max_pos_x));
    Log::setDebugLog("カメラX座標", "0.0");
}

void CameraController::update() {
    const float dx = InputManager::GetDeltaPosition().x;
    // A view wider than the background has no room to slide: it stays centred.
    const float limit = std::max(_camera_slide_max_pos_x, 0.f);
    Camera& cam = camera();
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
