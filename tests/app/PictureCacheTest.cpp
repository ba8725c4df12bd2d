// The renderer's picture textures: kept while the cache is within its budget however long they go
// undrawn (a picture that comes back is not rasterised again), released over it, the least
// recently drawn first and never one drawn lately. Small pictures share a page, which goes with the
// last of them, and read on it as from a texture of their own. Each knows where its visible
// pixels lie.
#include <gtest/gtest.h>

#include <SDL.h>

#include <tuple>

#include "app/AppTestSupport.h"
#include "platform/Resources.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/PicturePage.h"

namespace ougon {
namespace {

class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::setRoot(test::fixtureAssets());
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        cache = std::make_unique<PictureCache>(renderer);
    }
    void TearDown() override {
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    PictureCache::Picture draw(const char* path, float pixels_per_unit = 4.f) {
        return cache->get(Resources::sprite(path), pixels_per_unit);
    }
    // The pixel at (x, y) of `source` grown by the page's padding, copied as it is.
    Uint32 padded(const PictureCache::Picture& p, int x, int y) {
        const int pad = PicturePage::PADDING;
        const SDL_Rect from{p.source.x - pad, p.source.y - pad, p.source.w + 2 * pad, p.source.h + 2 * pad};
        const SDL_Rect to{0, 0, from.w, from.h};
        SDL_SetTextureBlendMode(p.texture(), SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, p.texture(), &from, &to);
        SDL_RenderFlush(renderer);
        return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<PictureCache> cache;
};

TEST_F(PictureCacheTest, UndrawnPicturesStayWithinTheBudgetAndTheOldestGoOverIt) {
    const PictureCache::Picture red = draw("Sprites/Red");
    ASSERT_TRUE(red);
    EXPECT_EQ(cache->pages(), 0u) << "too large for a page";
    for (int i = 0; i < 500; ++i) cache->endFrame();
    EXPECT_EQ(cache->size(), 1u);
    EXPECT_EQ(draw("Sprites/Red"), red) << "kept, not rasterised again";

    // Over the budget: what has not been drawn for a while goes, what was drawn lately stays.
    for (int i = 0; i < 200; ++i) cache->endFrame();
    draw("Sprites/Blue");
    draw("Sprites/Flag");
    cache->endFrame(120, 1);
    EXPECT_EQ(cache->size(), 2u);

    // Both idle, one too many for the budget: the one drawn longer ago goes.
    draw("Sprites/Blue");
    cache->endFrame();
    draw("Sprites/Flag");
    for (int i = 0; i < 130; ++i) cache->endFrame();
    cache->endFrame(120, cache->bytes() - 1);
    EXPECT_EQ(cache->size(), 1u);
    draw("Sprites/Flag");
    EXPECT_EQ(cache->size(), 1u) << "the flag was the one kept";
}

TEST_F(PictureCacheTest, SmallPicturesShareAPageThatGoesWithTheLastOfThem) {
    const PictureCache::Picture red = draw("Sprites/Red", 0.5f), blue = draw("Sprites/Blue", 0.5f);
    ASSERT_TRUE(red && blue);
    EXPECT_EQ(red.texture(), blue.texture());
    EXPECT_EQ(cache->pages(), 1u);
    SDL_Rect padded_red = red.source, padded_blue = blue.source, both;
    for (SDL_Rect* r : {&padded_red, &padded_blue})
        *r = {r->x - PicturePage::PADDING, r->y - PicturePage::PADDING, r->w + 2 * PicturePage::PADDING,
              r->h + 2 * PicturePage::PADDING};
    EXPECT_FALSE(SDL_IntersectRect(&padded_red, &padded_blue, &both)) << "their paddings apart";
    EXPECT_EQ(cache->bytes(), size_t(PicturePage::WIDTH) * size_t(red.source.h + 2 * PicturePage::PADDING) * 4)
        << "the page's rows filled";

    // The blue one idle, the red one drawn: the blue one goes, the page stays for the red one.
    for (int i = 0; i < 130; ++i) {
        draw("Sprites/Red", 0.5f);
        cache->endFrame(120, 1);
    }
    EXPECT_EQ(cache->size(), 1u);
    EXPECT_EQ(cache->pages(), 1u);
    for (int i = 0; i < 130; ++i) cache->endFrame(120, 1);
    EXPECT_EQ(cache->size(), 0u);
    EXPECT_EQ(cache->pages(), 0u);
    EXPECT_EQ(cache->bytes(), 0u);
}

TEST_F(PictureCacheTest, APicturesEdgesRepeatAroundItOnItsPage) {
    // The flag: green on its left half, yellow on its right.
    const PictureCache::Picture flag = draw("Sprites/Flag", 0.5f);
    ASSERT_TRUE(flag);
    const int w = flag.source.w, h = flag.source.h;
    const Uint32 green = padded(flag, 1, 1), yellow = padded(flag, w, h);
    EXPECT_NE(green, yellow);
    for (const auto& [x, y, colour] : {std::tuple{0, 0, green}, {0, h + 1, green}, {w + 1, 0, yellow},
                                       {w + 1, h + 1, yellow}, {w / 4, 0, green}, {w + 1, h / 2, yellow}})
        EXPECT_EQ(padded(flag, x, y), colour) << x << ", " << y;
}

TEST_F(PictureCacheTest, APictureKnowsWhereItsVisiblePixelsLie) {
    // A figure on a transparent ground, and a picture filled to its edges.
    const struct {
        const char* path;
        SDL_Rect visible;  // at 1 pixel a unit
    } cases[] = {{"Sprites/Figure", {20, 10, 50, 70}}, {"Sprites/Red", {0, 0, 100, 100}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const PictureCache::Picture p = draw(c.path, 1.f);
        ASSERT_TRUE(p);
        EXPECT_TRUE(SDL_RectEquals(&p.visible, &c.visible))
            << p.visible.x << "," << p.visible.y << " " << p.visible.w << "x" << p.visible.h;
    }
}

}  // namespace
}  // namespace ougon
