/*
 * Cuts a rectangle into the pieces that a set of covers leaves showing. Covers are rounded inward
 * to whole pixels, those that hide too little are dropped, and the rest are cut out one by one,
 * largest first, each from the pieces left by the ones before. The pieces never overlap, so adding
 * up their overlaps with a cover counts each hidden pixel once.
 */
#include "platform/sdl/UncoveredPieces.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ougon {
namespace {

int areaOf(const SDL_Rect& r) { return r.w * r.h; }

int overlap(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both;
    return SDL_IntersectRect(&a, &b, &both) ? areaOf(both) : 0;
}

// `p` less `cover`: the whole rows above and below it, then what is left and right of it.
void cut(const SDL_Rect& p, const SDL_Rect& cover, std::vector<SDL_Rect>& out) {
    SDL_Rect c;
    if (!SDL_IntersectRect(&p, &cover, &c)) {
        out.push_back(p);
        return;
    }
    // A 2x2 cover at (4, 4) in a 10x10 piece leaves 10x4 above and below and 4x2 on each side: 96
    // pixels. Sides the cover reaches come out empty and are dropped.
    const SDL_Rect around[4] = {{p.x, p.y, p.w, c.y - p.y},
                                {p.x, c.y + c.h, p.w, p.y + p.h - (c.y + c.h)},
                                {p.x, c.y, c.x - p.x, c.h},
                                {c.x + c.w, c.y, p.x + p.w - (c.x + c.w), c.h}};
    for (const SDL_Rect& r : around)
        if (r.w > 0 && r.h > 0) out.push_back(r);
}

}  // namespace

SDL_Rect wholePixelsInside(const Rect& r) {
    const int x0 = int(std::ceil(r.x)), y0 = int(std::ceil(r.y));
    const int x1 = int(std::floor(r.x + r.w)), y1 = int(std::floor(r.y + r.h));
    // A sliver from 0.2 to 0.7 gives x0 = 1 and x1 = 0, hence the floor at zero.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect wholePixelsAround(const SDL_FRect& b) {
    const int x0 = int(std::floor(b.x)), y0 = int(std::floor(b.y));
    return {x0, y0, int(std::ceil(b.x + b.w)) - x0, int(std::ceil(b.y + b.h)) - y0};
}

std::vector<SDL_Rect> uncoveredPieces(const SDL_Rect& area, const std::vector<Rect>& covers, int min_hidden,
                                      size_t max_pieces) {
    std::vector<std::pair<int, SDL_Rect>> large;  // (pixels of the area hidden, the cover)
    for (const Rect& r : covers) {
        const SDL_Rect c = wholePixelsInside(r);
        const int hidden = overlap(area, c);
        if (hidden >= min_hidden) large.emplace_back(hidden, c);
    }
    std::stable_sort(large.begin(), large.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

    std::vector<SDL_Rect> pieces{area}, next;
    for (const auto& [hidden, c] : large) {
        // What this cover still hides of the pieces left by the larger ones.
        int left = 0;
        for (const SDL_Rect& p : pieces) left += overlap(p, c);
        if (left < min_hidden) continue;
        next.clear();
        for (const SDL_Rect& p : pieces) cut(p, c, next);
        // The cut is given up and pieces stays as it was; a later cover may still fit the limit.
        if (next.size() > max_pieces) continue;
        pieces.swap(next);
        if (pieces.empty()) break;
    }
    return pieces;
}

}  // namespace ougon
