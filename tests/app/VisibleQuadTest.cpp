// A picture's quad cut to its visible part: the cut shows the same texels at the same places as
// the whole quad (so drawing it puts the same pixels) and holds every texel that is not wholly
// transparent, with one more around them for filtering.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sdl/VisiblePart.h"

namespace ougon {
namespace {

// The texture column and row at the local point (x, y) of the quad `r` showing `source`.
struct Texel {
    float u, v;
};
Texel texelAt(const Rect& r, const SDL_Rect& source, bool flip_x, float x, float y) {
    const float across = (x - r.x) / r.w;
    return {float(source.x) + (flip_x ? 1.f - across : across) * float(source.w),
            float(source.y) + (r.y + r.h - y) / r.h * float(source.h)};
}

TEST(VisibleQuadTest, TheCutShowsTheSameTexelsWhereTheWholeQuadDoes) {
    const Rect quad{-30.f, -20.f, 60.f, 40.f};  // 2 local units a texel across, 1 up
    const SDL_Rect source{100, 50, 30, 40};
    struct Case {
        const char* what;
        SDL_Rect visible;
        bool flip_x;
        SDL_Rect expected;  // texels of the cut, in the texture
    } cases[] = {
        {"margins all round", {5, 10, 12, 20}, false, {104, 59, 14, 22}},
        {"the same, mirrored", {5, 10, 12, 20}, true, {104, 59, 14, 22}},
        {"visible to the edges but the top", {0, 3, 30, 37}, false, {100, 52, 30, 38}},
        {"one texel in from the left and right: nothing to cut there", {1, 0, 28, 40}, true, {100, 50, 30, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const VisibleQuad cut = visibleQuad(quad, source, c.visible, c.flip_x);
        EXPECT_TRUE(SDL_RectEquals(&cut.source, &c.expected))
            << cut.source.x << "," << cut.source.y << " " << cut.source.w << "x" << cut.source.h;
        // The cut's corners, mapped as the whole quad maps them, land on the cut's texels.
        const Texel a = texelAt(quad, source, c.flip_x, cut.rect.x, cut.rect.y + cut.rect.h);
        const Texel b = texelAt(quad, source, c.flip_x, cut.rect.x + cut.rect.w, cut.rect.y);
        const Texel cut_a = texelAt(cut.rect, cut.source, c.flip_x, cut.rect.x, cut.rect.y + cut.rect.h);
        const Texel cut_b = texelAt(cut.rect, cut.source, c.flip_x, cut.rect.x + cut.rect.w, cut.rect.y);
        EXPECT_NEAR(a.u, cut_a.u, 1e-3f);
        EXPECT_NEAR(a.v, cut_a.v, 1e-3f);
        EXPECT_NEAR(b.u, cut_b.u, 1e-3f);
        EXPECT_NEAR(b.v, cut_b.v, 1e-3f);
        EXPECT_GE(cut.rect.x, quad.x);
        EXPECT_LE(cut.rect.x + cut.rect.w, quad.x + quad.w + 1e-4f);
        EXPECT_GE(cut.rect.y, quad.y);
        EXPECT_LE(cut.rect.y + cut.rect.h, quad.y + quad.h + 1e-4f);
    }
}

TEST(VisibleQuadTest, AnUnknownOrWholeVisiblePartLeavesTheQuadAsItIs) {
    const Rect quad{0.f, 0.f, 10.f, 10.f};
    const SDL_Rect source{0, 0, 20, 20};
    for (const SDL_Rect visible : {SDL_Rect{}, SDL_Rect{0, 0, 20, 20}, SDL_Rect{1, 1, 18, 18}}) {
        const VisibleQuad same = visibleQuad(quad, source, visible, false);
        EXPECT_TRUE(SDL_RectEquals(&same.source, &source));
        EXPECT_EQ(same.rect.x, quad.x);
        EXPECT_EQ(same.rect.w, quad.w);
        EXPECT_EQ(same.rect.h, quad.h);
    }
}

}  // namespace
}  // namespace ougon
