#include "platform/sdl/QuadDraw.h"

namespace ougon {
namespace {

bool sameMap(const Affine& p, const Affine& q) {
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

}  // namespace

bool operator==(const QuadDraw& a, const QuadDraw& b) {
    const auto sameClip = [](const std::optional<SDL_Rect>& p, const std::optional<SDL_Rect>& q) {
        return p.has_value() == q.has_value() && (!p || SDL_RectEquals(&*p, &*q));
    };
    return sameMap(a.to_screen, b.to_screen) && a.rect == b.rect && a.picture == b.picture && a.tint == b.tint &&
           a.flip_x == b.flip_x && a.pixel_exact == b.pixel_exact && sameClip(a.clip, b.clip) && a.content == b.content;
}

}  // namespace ougon
