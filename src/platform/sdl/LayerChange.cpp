#include "platform/sdl/LayerChange.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/UncoveredPieces.h"

namespace ougon {
namespace {

// Of `from`, which have no equal left in `in` (each of `in` matches one at most); the others, in
// order, go to `kept`.
std::vector<const QuadDraw*> unmatched(const std::vector<QuadDraw>& from, const std::vector<QuadDraw>& in,
                                       std::vector<const QuadDraw*>& kept) {
    std::vector<bool> taken(in.size(), false);
    std::vector<const QuadDraw*> out;
    for (const QuadDraw& d : from) {
        size_t i = 0;
        while (i < in.size() && (taken[i] || !(in[i] == d))) ++i;
        if (i == in.size()) {
            out.push_back(&d);
        } else {
            taken[i] = true;
            kept.push_back(&d);
        }
    }
    return out;
}

bool touch(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

std::optional<std::vector<SDL_Rect>> layerChange(const std::vector<QuadDraw>& before, const std::vector<QuadDraw>& after,
                                                 int width, int height, float most_share) {
    std::vector<const QuadDraw*> kept_before, kept_after;
    std::vector<const QuadDraw*> changed = unmatched(before, after, kept_before);
    const std::vector<const QuadDraw*> joined = unmatched(after, before, kept_after);
    changed.insert(changed.end(), joined.begin(), joined.end());
    if (kept_before.size() != kept_after.size()) return std::nullopt;
    for (size_t i = 0; i < kept_before.size(); ++i)
        if (!(*kept_before[i] == *kept_after[i])) return std::nullopt;  // drawn in another order

    const SDL_Rect layer{0, 0, width, height};
    std::vector<SDL_Rect> parts;
    for (const QuadDraw* d : changed) {
        SDL_FRect b = screenBounds(d->to_screen, d->rect);
        if (d->clip) {
            const SDL_FRect c{float(d->clip->x), float(d->clip->y), float(d->clip->w), float(d->clip->h)};
            if (!SDL_IntersectFRect(&b, &c, &b)) continue;
        }
        // Whole pixels and one more around: a renderer may put an edge on either side.
        SDL_Rect r = wholePixelsAround(b);
        r = {r.x - 1, r.y - 1, r.w + 2, r.h + 2};
        if (SDL_IntersectRect(&r, &layer, &r)) parts.push_back(r);
    }
    // Rectangles that overlap become the one around both, until none overlaps another.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < parts.size() && !merged; ++i)
            for (size_t j = i + 1; j < parts.size() && !merged; ++j)
                if (touch(parts[i], parts[j])) {
                    SDL_UnionRect(&parts[i], &parts[j], &parts[i]);
                    parts.erase(parts.begin() + std::ptrdiff_t(j));
                    merged = true;
                }
    }
    long area = 0;
    for (const SDL_Rect& r : parts) area += long(r.w) * r.h;
    if (float(area) > most_share * float(width) * float(height)) return std::nullopt;
    return parts;
}

}  // namespace ougon
