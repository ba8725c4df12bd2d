#include "platform/sdl/StillLayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace ougon {
namespace {

bool sameMap(const Affine& p, const Affine& q) {
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

uint8_t byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

bool operator==(const StillLayer::Draw& a, const StillLayer::Draw& b) {
    return sameMap(a.to_screen, b.to_screen) && a.rect == b.rect && a.picture == b.picture && a.tint == b.tint &&
           a.flip_x == b.flip_x;
}

std::vector<bool> StillLayer::choose(const std::vector<Sprite>& sprites) {
    ++frame_;
    std::vector<bool> still(sprites.size(), false);
    std::vector<Rect> moving;  // bounds of the sprites so far not in the layer, a pixel wider
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& s = sprites[i];
        auto [entry, fresh] = seen_.try_emplace(s.key);
        Seen& seen = entry->second;
        seen.same = !fresh && seen.frame + 1 == frame_ && seen.draw == s.draw ? seen.same + 1 : 0;
        seen.draw = s.draw;
        seen.frame = frame_;
        // Edges that fall inside one pixel touch it both.
        const Rect b{s.bounds.x - 1.f, s.bounds.y - 1.f, s.bounds.w + 2.f, s.bounds.h + 2.f};
        still[i] = seen.same >= STILL_FRAMES &&
                   std::none_of(moving.begin(), moving.end(), [&](const Rect& m) { return m.overlaps(b); });
        if (!still[i]) moving.push_back(b);
    }
    std::erase_if(seen_, [&](const auto& entry) { return entry.second.frame != frame_; });
    return still;
}

StillLayer::~StillLayer() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool StillLayer::begin(int width, int height, const Color& background, const std::vector<Draw>& draws) {
    if (unsupported_ || width <= 0 || height <= 0) return false;
    if (texture_ && width == width_ && height == height_ && background == background_ && draws == draws_)
        return false;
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
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, byte(background.r), byte(background.g), byte(background.b), 255);
    SDL_RenderClear(renderer_);
    return true;
}

void StillLayer::finish(const Rect& view) {
    SDL_SetRenderTarget(renderer_, nullptr);
    const SDL_Rect v{int(view.x), int(view.y), int(view.w), int(view.h)};
    SDL_RenderSetViewport(renderer_, &v);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void StillLayer::copy(const Rect& hidden) const {
    if (!texture_) return;
    const int x0 = std::clamp(int(hidden.x), 0, width_), x1 = std::clamp(int(hidden.x + hidden.w), x0, width_);
    const int y0 = std::clamp(int(hidden.y), 0, height_), y1 = std::clamp(int(hidden.y + hidden.h), y0, height_);
    // What shows around the hidden rectangle: above, below, left and right of it.
    const SDL_Rect pieces[4] = {{0, 0, width_, y0},
                                {0, y1, width_, height_ - y1},
                                {0, y0, x0, y1 - y0},
                                {x1, y0, width_ - x1, y1 - y0}};
    for (const SDL_Rect& p : pieces)
        if (p.w > 0 && p.h > 0) SDL_RenderCopy(renderer_, texture_, &p, &p);
}

}  // namespace ougon
