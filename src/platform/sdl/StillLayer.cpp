/*
 * Keeps the picture of sprites that have stopped changing in a texture, so that a frame can copy
 * it instead of drawing them again. choose() picks the sprites that may go in, judged over
 * successive frames. begin() compares the wanted draws with those the texture holds and, when it
 * returns true, leaves the texture as the render target for the caller to draw into. finish() must
 * then follow to point the renderer back at its own output, after which copy() puts the layer on
 * it.
 */
#include "platform/sdl/StillLayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/sdl/LayerChange.h"

namespace ougon {
namespace {

uint8_t byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

// Expects the sprites in drawing order and one call a frame, since stillness is counted in calls.
std::vector<bool> StillLayer::choose(const std::vector<Sprite>& sprites) {
    ++frame_;
    std::vector<bool> still(sprites.size(), false);
    std::vector<Rect> moving;  // bounds of the sprites so far not in the layer, a pixel wider
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& s = sprites[i];
        auto [entry, fresh] = seen_.try_emplace(s.key);
        Seen& seen = entry->second;
        // Counts the frames in a row with an unchanged draw. A new key, a changed draw or a
        // skipped frame starts again at 0, and so does a key met twice in one frame, because its
        // stored frame is then already the current one.
        seen.same = !fresh && seen.frame + 1 == frame_ && seen.draw == s.draw ? seen.same + 1 : 0;
        seen.draw = s.draw;
        seen.frame = frame_;
        // Edges that fall inside one pixel touch it both.
        const Rect b{s.bounds.x - 1.f, s.bounds.y - 1.f, s.bounds.w + 2.f, s.bounds.h + 2.f};
        // The layer lies beneath everything drawn live, so a still sprite over a moving one has to
        // stay out or it would slip underneath. Being left out, it joins `moving` and keeps out
        // whatever overlaps it in turn.
        still[i] = seen.same >= STILL_FRAMES &&
                   std::none_of(moving.begin(), moving.end(), [&](const Rect& m) { return m.overlaps(b); });
        if (!still[i]) moving.push_back(b);
    }
    // Keys not met in this frame are forgotten, which keeps the map no larger than the current set
    // of sprites.
    std::erase_if(seen_, [&](const auto& entry) { return entry.second.frame != frame_; });
    return still;
}

StillLayer::~StillLayer() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool StillLayer::begin(int width, int height, const Color& background, const std::vector<QuadDraw>& draws,
                       bool in_parts) {
    if (unsupported_ || width <= 0 || height <= 0) return false;
    const bool same_layer = texture_ && width == width_ && height == height_ && background == background_;
    // False here means the texture already shows these draws; the render target is untouched and
    // there is nothing to finish.
    if (same_layer && draws == draws_) return false;
    // Left empty when the whole layer is redrawn; filled only when the changed parts alone are.
    parts_.clear();
    if (same_layer && in_parts) {
        if (std::optional<std::vector<SDL_Rect>> parts = layerChange(draws_, draws, width, height, MOST_CHANGED_SHARE)) {
            if (SDL_SetRenderTarget(renderer_, texture_) == 0) {
                parts_ = std::move(*parts);
                draws_ = draws;
                SDL_RenderSetViewport(renderer_, nullptr);
                SDL_RenderSetClipRect(renderer_, nullptr);
                // Cleared as the whole layer is: the background, nothing blended over it.
                SDL_BlendMode blend;
                SDL_GetRenderDrawBlendMode(renderer_, &blend);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, byte(background.r), byte(background.g), byte(background.b), 255);
                SDL_RenderFillRects(renderer_, parts_.data(), int(parts_.size()));
                SDL_SetRenderDrawBlendMode(renderer_, blend);
                return true;
            }
        }
    }
    if (!texture_ || width != width_ || height != height_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_RenderTargetSupported(renderer_)
                       ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height)
                       : nullptr;
        if (!texture_) {
            unsupported_ = true;  // drawn layer by layer, as without it
            return false;
        }
        width_ = width, height_ = height;
        // Copied over what is below as it is, texel for pixel: no blending, and no filtering,
        // which at 1:1 only costs.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    }
    if (SDL_SetRenderTarget(renderer_, texture_) != 0) {
        unsupported_ = true;
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
        return false;
    }
    background_ = background;
    draws_ = draws;
    // SDL_RenderClear ignores viewport and clip; these resets are for the draws that follow.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, byte(background.r), byte(background.g), byte(background.b), 255);
    SDL_RenderClear(renderer_);
    return true;
}

void StillLayer::finish(const Rect& view) {
    // The target is switched first so that the viewport and clip apply to the output, not to the
    // texture.
    SDL_SetRenderTarget(renderer_, nullptr);
    const SDL_Rect v{int(view.x), int(view.y), int(view.w), int(view.h)};
    SDL_RenderSetViewport(renderer_, &v);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void StillLayer::copy(const std::vector<SDL_Rect>& shown) const {
    if (!texture_) return;
    for (const SDL_Rect& p : shown) SDL_RenderCopy(renderer_, texture_, &p, &p);
}

}  // namespace ougon
