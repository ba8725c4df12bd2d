#pragma once
// Where a layer of draws changed from one frame to the next: the whole pixels that the draws
// which left or joined it cover, as rectangles apart from each other. Drawing again only those
// rectangles, each cleared and every draw that reaches into it clipped to it, gives the layer
// drawing it whole gives.

#include <SDL_rect.h>

#include <optional>
#include <vector>

#include "platform/sdl/QuadDraw.h"

namespace ougon {

// The rectangles of a width x height layer that changed from `before` to `after` (draws in
// drawing order); nullopt when it must be drawn whole: the draws that stayed are drawn in
// another order, or the change covers more than `most_share` of the layer.
std::optional<std::vector<SDL_Rect>> layerChange(const std::vector<QuadDraw>& before, const std::vector<QuadDraw>& after,
                                                 int width, int height, float most_share);

}  // namespace ougon
