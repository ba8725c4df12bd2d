#pragma once
// The world's still sprites (the field's ground and backdrop, the bases, whatever does not move)
// drawn once into a texture the size of the screen and copied each frame in one opaque copy,
// instead of drawn layer over layer. A sprite is still once it has been drawn the same way (map,
// picture, tint, flip) for STILL_FRAMES frames and nothing drawn before it that is not in the
// layer overlaps it, so drawing the layer first and the rest in order over it gives the picture
// drawing everything in order gives. The layer is drawn again only when what it holds changed:
// the screen's size or colour, the camera, a sprite that moved or joined or left it.

#include <SDL_rect.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/Math.h"
#include "platform/sdl/QuadDraw.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace ougon {

class StillLayer {
public:
    static constexpr int STILL_FRAMES = 10;
    // A change over more of the layer than this share draws it whole.
    static constexpr float MOST_CHANGED_SHARE = 0.5f;

    // A sprite of this frame: what it is from frame to frame (its node), its draw and its
    // bounds on the screen.
    struct Sprite {
        const void* key = nullptr;
        QuadDraw draw;
        Rect bounds;
    };

    explicit StillLayer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~StillLayer();
    StillLayer(const StillLayer&) = delete;
    StillLayer& operator=(const StillLayer&) = delete;

    // Of this frame's sprites (those that show, in drawing order), which are still; called once
    // a frame, it keeps each sprite's history.
    std::vector<bool> choose(const std::vector<Sprite>& sprites);
    // Whether the layer of a width x height screen cleared to `background` and holding `draws`
    // must be drawn again. When it must, the texture (made or remade at that size) is the
    // renderer's target on return, cleared, for the caller to draw `draws` into, then finish();
    // false also where the renderer cannot draw into textures (then available() is false).
    // With `in_parts` (a renderer whose clipped draws give the pixels of whole ones), only what
    // changed may be drawn again: then parts() are the rectangles cleared, and the caller draws
    // each of `draws` that reaches into one clipped to it.
    bool begin(int width, int height, const Color& background, const std::vector<QuadDraw>& draws, bool in_parts);
    // What begin() cleared: none when the whole layer.
    const std::vector<SDL_Rect>& parts() const { return parts_; }
    // Back to drawing into the screen, in the viewport `view` (pixels of the output).
    void finish(const Rect& view);
    // Copies the pieces `shown` (screen pixels) of the layer into the viewport, 1:1.
    void copy(const std::vector<SDL_Rect>& shown) const;
    // Whether there is a layer to copy (the renderer can draw into textures).
    bool available() const { return texture_ != nullptr; }

private:
    struct Seen {
        QuadDraw draw;
        uint64_t frame = 0;  // when last drawn
        int same = 0;        // frames in a row before that drawn the same way
    };

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    Color background_;
    std::vector<QuadDraw> draws_;
    std::vector<SDL_Rect> parts_;
    bool unsupported_ = false;
    std::unordered_map<const void*, Seen> seen_;
    uint64_t frame_ = 0;
};

}  // namespace ougon
