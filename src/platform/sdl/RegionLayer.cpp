/*
 * Decides each frame whether a region is drawn directly, drawn into a texture or copied from it.
 * use() compares the region and draws with the last frame's and counts the repeats. After Fill the
 * renderer points at the texture, so finish() must run before copy() or any drawing to the screen.
 */
#include "platform/sdl/RegionLayer.h"

#include <SDL.h>

namespace ougon {

RegionLayer::~RegionLayer() { release(); }

RegionLayer::Use RegionLayer::use(const SDL_Rect& region, const std::vector<QuadDraw>& draws) {
    const bool same = SDL_RectEquals(&region, &region_) && draws == draws_;
    if (!same) {
        same_ = 0;
        // The texture itself is kept, to be filled again if the size still fits.
        filled_ = false;
        region_ = region;
        draws_ = draws;
        return Use::Draw;
    }
    // The first frame of a new state leaves the count at 0, the next nine return Draw, the tenth
    // repeat returns Fill and later ones Copy.
    if (same_ < STILL_FRAMES) ++same_;
    if (same_ < STILL_FRAMES || unsupported_ || region.w <= 0 || region.h <= 0) return Use::Draw;
    if (filled_) return Use::Copy;

    int w = 0, h = 0;
    if (texture_) SDL_QueryTexture(texture_, nullptr, nullptr, &w, &h);
    if (!texture_ || w != region.w || h != region.h) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_RenderTargetSupported(renderer_)
                       ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, region.w,
                                           region.h)
                       : nullptr;
        if (!texture_) {
            unsupported_ = true;
            return Use::Draw;
        }
        // Copied 1:1 over what is below: no blending, no filtering.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    }
    if (SDL_SetRenderTarget(renderer_, texture_) != 0) {
        // This is not reset, not even by release(), so later calls keep returning Draw instead of
        // trying again each frame.
        unsupported_ = true;
        release();
        return Use::Draw;
    }
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    filled_ = true;
    return Use::Fill;
}

void RegionLayer::finish(const Rect& view) {
    SDL_SetRenderTarget(renderer_, nullptr);
    const SDL_Rect v{int(view.x), int(view.y), int(view.w), int(view.h)};
    SDL_RenderSetViewport(renderer_, &v);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void RegionLayer::copy() const {
    if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, &region_);
}

void RegionLayer::release() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    filled_ = false;
    same_ = 0;
    region_ = {};
    draws_.clear();
}

}  // namespace ougon
