/*
 * Compares draws by value and finds the screen box of a mapped rectangle, which change detection
 * between frames relies on.
 */
#include "platform/sdl/QuadDraw.h"

#include <algorithm>

namespace ougon {
namespace {

bool sameMap(const Affine& p, const Affine& q) {
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

}  // namespace

// Floats are compared exactly, so the smallest movement counts as a change.
bool operator==(const QuadDraw& a, const QuadDraw& b) {
    const auto sameClip = [](const std::optional<SDL_Rect>& p, const std::optional<SDL_Rect>& q) {
        return p.has_value() == q.has_value() && (!p || SDL_RectEquals(&*p, &*q));
    };
    return sameMap(a.to_screen, b.to_screen) && a.rect == b.rect && a.picture == b.picture && a.tint == b.tint &&
           a.flip_x == b.flip_x && a.pixel_exact == b.pixel_exact && sameClip(a.clip, b.clip) && a.content == b.content;
}

SDL_FRect screenBounds(const Affine& m, const Rect& r) {
    const Vec2 p[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x, r.y + r.h}),
                       m.apply({r.x + r.w, r.y + r.h})};
    // The map may turn or flip the rectangle, so all four corners count: {0, 0, 2, 1} under (x, y)
    // to (-y, x) gives {-1, 0, 1, 2}.
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace ougon
