#pragma once
// Draws the active scene: world sprites by drawing order through the camera, then each canvas by
// sort order, then the engine overlay. Implemented with the SDL2 renderer in platform/sdl.

#include <memory>
#include <string>

#include "base/Math.h"

namespace ougon {

class Scene;
class Node;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(Scene& scene, Node& overlay) = 0;
    virtual void present() = 0;
    // Writes the last rendered frame as PNG; false with a logged reason on failure.
    virtual bool screenshot(const std::string& png_path) = 0;
    // Output size in pixels (window drawable or offscreen target).
    virtual Vec2 outputSize() const = 0;
};

}  // namespace ougon
