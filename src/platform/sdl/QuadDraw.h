#pragma once
// One picture or text as a frame draws it: kept by the layers that hold what does not change,
// and compared from frame to frame to know that it did not.

#include <SDL_rect.h>

#include <cstdint>
#include <optional>

#include "base/Math.h"
#include "platform/sdl/PictureCache.h"

namespace ougon {

struct QuadDraw {
    Affine to_screen;  // local units (y up) to screen pixels
    Rect rect;         // local
    PictureCache::Picture picture;
    Color tint;
    bool flip_x = false;
    bool pixel_exact = false;      // a text at its own size, put on whole pixels
    std::optional<SDL_Rect> clip;  // screen pixels
    uint64_t content = 0;          // which pixels a text's texture holds (its version)
    friend bool operator==(const QuadDraw& a, const QuadDraw& b);
};

// The screen bounds of the local rectangle `r` mapped by `m`.
SDL_FRect screenBounds(const Affine& m, const Rect& r);

}  // namespace ougon
