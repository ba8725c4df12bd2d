// The orthographic world camera and the maps from node frames to screen pixels.

#include "platform/Camera.h"
#include "platform/Node.h"

namespace ougon {

Affine Camera::worldToScreenMatrix(Vec2 screen) const {
    const float s = half_height > 0.f ? screen.y / (2.f * half_height) : 1.f;
    // x right and y up in the world; pixels y down with the camera at the viewport's centre.
    return {s, 0.f, 0.f, -s, screen.x * 0.5f - s * position.x, screen.y * 0.5f + s * position.y};
}

Vec2 Camera::worldToScreen(Vec2 world, Vec2 screen) const { return worldToScreenMatrix(screen).apply(world); }

Vec2 Camera::screenToWorld(Vec2 p, Vec2 screen) const {
    return worldToScreenMatrix(screen).inverse().apply(p);
}

Affine nodeToScreen(const Node& n, const Camera& camera, Vec2 screen) {
    if (const Node* c = n.canvasNode()) {
        const float s = c->canvas->scaleFor(screen);
        const Affine canvas_to_screen{s, 0.f, 0.f, -s, screen.x * 0.5f, screen.y * 0.5f};
        return canvas_to_screen * n.rootMatrix();
    }
    return camera.worldToScreenMatrix(screen) * n.rootMatrix();
}

}  // namespace ougon
