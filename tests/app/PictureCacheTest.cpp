// The renderer's picture textures: kept while the cache is within its budget however long they go
// undrawn (a picture that comes back is not rasterised again), released over it, the least
// recently drawn first and never one drawn lately.
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/AppTestSupport.h"
#include "platform/Resources.h"
#include "platform/sdl/PictureCache.h"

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
    SDL_Texture* draw(const char* path) { return cache->get(Resources::sprite(path), 4.f); }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<PictureCache> cache;
};

TEST_F(PictureCacheTest, UndrawnPicturesStayWithinTheBudgetAndTheOldestGoOverIt) {
    SDL_Texture* red = draw("Sprites/Red");
    ASSERT_NE(red, nullptr);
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

}  // namespace
}  // namespace ougon
