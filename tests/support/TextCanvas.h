#pragma once
// A software renderer's canvas that draws a label's text texture as the game's renderer draws
// it (tinted, over grey), for tests that compare what texts look like.

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/sdl/LabelTextures.h"

namespace ougon::test {

class TextCanvas {
public:
    TextCanvas(int width, int height)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {
        if (!renderer_) throw std::runtime_error(SDL_GetError());
    }
    ~TextCanvas() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    TextCanvas(const TextCanvas&) = delete;
    TextCanvas& operator=(const TextCanvas&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }

    // The canvas's pixels with `t` drawn at its top left.
    std::vector<uint32_t> drawn(const TextTexture& t) {
        SDL_SetRenderDrawColor(renderer_, 128, 128, 128, 255);
        SDL_RenderClear(renderer_);
        const auto byte = [](float v) { return Uint8(std::lround(v * 255.f)); };
        SDL_SetTextureColorMod(t.texture, byte(t.tint.r), byte(t.tint.g), byte(t.tint.b));
        SDL_SetTextureAlphaMod(t.texture, 255);
        const SDL_Rect dst{0, 0, t.width, t.height};
        SDL_RenderCopy(renderer_, t.texture, nullptr, &dst);
        SDL_RenderPresent(renderer_);
        const auto* p = static_cast<const uint32_t*>(surface_->pixels);
        return {p, p + surface_->w * surface_->h};
    }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};

}  // namespace ougon::test
