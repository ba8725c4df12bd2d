#pragma once
// The part of the screen under the opaque inside of one large picture of the UI (a panel's body)
// with what the UI draws over it there (the rows of a list, their buttons and texts), kept in a
// texture once it has been drawn the same way for STILL_FRAMES frames: the frame then copies it
// in one opaque copy instead of drawing it layer over layer, and draws everything else around
// it. Since the picture hides everything below it there, the copy gives the picture drawing in
// order gives. The texture is drawn again when what it holds changed, and goes with the region.

#include <SDL_rect.h>

#include <vector>

#include "base/Math.h"
#include "platform/sdl/QuadDraw.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace ougon {

class RegionLayer {
public:
    static constexpr int STILL_FRAMES = 10;

    enum class Use {
        Draw,  // draw it as it is: it changed lately, or the renderer cannot draw into textures
        Copy,  // copy the texture: it holds these draws
        Fill,  // the texture is the renderer's target, cleared: draw the draws into it (moved by
               // the region's corner), finish(), then copy
    };

    explicit RegionLayer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~RegionLayer();
    RegionLayer(const RegionLayer&) = delete;
    RegionLayer& operator=(const RegionLayer&) = delete;

    // Called once a frame that has such a region (screen pixels) and the draws that make it, in
    // order, the opaque picture first.
    Use use(const SDL_Rect& region, const std::vector<QuadDraw>& draws);
    // Back to drawing into the screen, in the viewport `view` (pixels of the output).
    void finish(const Rect& view);
    // Copies the texture into the region.
    void copy() const;
    // A frame without a region: the texture goes.
    void release();

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    bool unsupported_ = false;
    SDL_Rect region_{};            // of the last frame
    std::vector<QuadDraw> draws_;  // of the last frame
    int same_ = 0;                 // frames in a row before it drawn the same way
    bool filled_ = false;          // the texture holds region_ and draws_
};

}  // namespace ougon
