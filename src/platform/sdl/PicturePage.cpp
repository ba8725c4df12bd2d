/*
 * Fills one shared texture with small pictures, each inside a border of its own edge pixels. add()
 * finds a spot with a copy of the packer, builds the padded pixels in memory and uploads them. The
 * copy replaces packer_ only after the upload succeeds, so a failure at any step leaves the room
 * on the page as it was.
 */
#include "platform/sdl/PicturePage.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ougon {

PicturePage::~PicturePage() {
    if (texture_) SDL_DestroyTexture(texture_);
}

std::optional<SDL_Rect> PicturePage::add(SDL_Surface* picture) {
    const int w = picture->w, h = picture->h;
    if (!takes(w, h)) return std::nullopt;
    ShelfPacker packer = packer_;
    const std::optional<ShelfPacker::Spot> spot = packer.place(w + 2 * PADDING, h + 2 * PADDING);
    if (!spot) return std::nullopt;
    if (!texture_) {
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, WIDTH, HEIGHT);
        if (!texture_) return std::nullopt;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    }

    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return std::nullopt;
    // The picture with its edges repeated: its rows, each with its first and last pixel again
    // on either side, and its first and last row again above and below.
    const int pw = w + 2 * PADDING, ph = h + 2 * PADDING;
    std::vector<uint32_t> padded(size_t(pw) * size_t(ph));
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    for (int y = 0; y < ph; ++y) {
        // Clamping repeats the edge rows: for a height of 3 the five padded rows read source rows
        // 0, 0, 1, 2, 2. The columns are repeated the same way below.
        const int sy = std::clamp(y - PADDING, 0, h - 1);
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) +
                                                             size_t(sy) * size_t(rgba->pitch));
        uint32_t* out = padded.data() + size_t(y) * size_t(pw);
        std::memcpy(out + PADDING, row, size_t(w) * 4);
        for (int x = 0; x < PADDING; ++x) out[x] = row[0], out[pw - 1 - x] = row[w - 1];
    }
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    const SDL_Rect area{spot->x, spot->y, pw, ph};
    if (SDL_UpdateTexture(texture_, &area, padded.data(), pw * 4) != 0) return std::nullopt;
    packer_ = packer;
    // The border is left out of the result: a 30 x 40 picture at spot (10, 20) is uploaded as 32 x
    // 42 and reported as {11, 21, 30, 40}.
    return SDL_Rect{spot->x + PADDING, spot->y + PADDING, w, h};
}

}  // namespace ougon
