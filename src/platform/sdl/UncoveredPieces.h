#pragma once
// What of a rectangle of the screen shows around opaque rectangles drawn over it later, cut into
// pieces: together they hold every pixel of it that no cover hides, each once. A picture drawn
// once in each piece (its clip) puts the pixels drawing it whole would put where they show, and
// none where a cover would draw over them.

#include <SDL_rect.h>

#include <cstddef>
#include <vector>

#include "base/Math.h"

namespace ougon {

// The whole pixels inside `r`, and those that `b` reaches into.
SDL_Rect wholePixelsInside(const Rect& r);
SDL_Rect wholePixelsAround(const SDL_FRect& b);

// `area` cut around those of `covers` (screen pixels; only the whole pixels inside them count)
// that hide at least `min_hidden` of its pixels, largest first, as long as no more than
// `max_pieces` pieces come of it. Without such a cover, `area` itself; empty when it is all hidden.
std::vector<SDL_Rect> uncoveredPieces(const SDL_Rect& area, const std::vector<Rect>& covers, int min_hidden,
                                      size_t max_pieces);

}  // namespace ougon
