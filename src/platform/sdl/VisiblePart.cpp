#include "platform/sdl/VisiblePart.h"

#include <algorithm>

namespace ougon {

VisibleQuad visibleQuad(const Rect& r, const SDL_Rect& source, const SDL_Rect& visible, bool flip_x) {
    if (visible.w <= 0 || visible.h <= 0 || source.w <= 0 || source.h <= 0) return {r, source};
    const int u0 = std::max(0, visible.x - 1), u1 = std::min(source.w, visible.x + visible.w + 1);
    const int v0 = std::max(0, visible.y - 1), v1 = std::min(source.h, visible.y + visible.h + 1);
    if (u0 >= u1 || v0 >= v1) return {r, source};
    if (u0 == 0 && v0 == 0 && u1 == source.w && v1 == source.h) return {r, source};
    const float sw = float(source.w), sh = float(source.h);
    // The texture's columns run left to right in the quad, or right to left mirrored; its rows
    // run down from the quad's top.
    const float a = float(flip_x ? source.w - u1 : u0) / sw, b = float(flip_x ? source.w - u0 : u1) / sw;
    const float top = float(v0) / sh, bottom = float(v1) / sh;
    const Rect cut{r.x + a * r.w, r.y + r.h - bottom * r.h, (b - a) * r.w, (bottom - top) * r.h};
    return {cut, {source.x + u0, source.y + v0, u1 - u0, v1 - v0}};
}

}  // namespace ougon
