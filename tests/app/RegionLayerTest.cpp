// The UI's region layer: drawn as it is until the same draws held STILL_FRAMES frames, then
// filled once and copied while they hold; any change, a new region or none, and it is drawn
// as it is again. What it copies is what was drawn into it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/sdl/RegionLayer.h"

namespace ougon {
namespace {

using Use = RegionLayer::Use;

class RegionLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // The uses of `frames` frames in a row of the same region and draws.
    std::vector<Use> run(RegionLayer& layer, int frames, const SDL_Rect& region, const std::vector<QuadDraw>& draws) {
        std::vector<Use> uses;
        for (int i = 0; i < frames; ++i) {
            uses.push_back(layer.use(region, draws));
            if (uses.back() == Use::Fill) {
                SDL_SetRenderDrawColor(renderer, 200, 100, 50, 255);
                SDL_RenderFillRect(renderer, nullptr);
                layer.finish({0, 0, 64, 64});
            }
        }
        return uses;
    }
    static std::vector<Use> expected(int draws, bool fill, int copies) {
        std::vector<Use> uses(size_t(draws), Use::Draw);
        if (fill) uses.push_back(Use::Fill);
        uses.insert(uses.end(), size_t(copies), Use::Copy);
        return uses;
    }
    uint32_t pixel(int x, int y) const { return static_cast<const uint32_t*>(surface->pixels)[y * 64 + x]; }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(RegionLayerTest, FilledOnceStillThenCopiedUntilSomethingChanges) {
    RegionLayer layer(renderer);
    const SDL_Rect region{8, 8, 32, 16};
    QuadDraw panel;
    panel.rect = {0, 0, 32, 16};
    QuadDraw row = panel;
    row.tint = {1.f, 0.f, 0.f, 1.f};
    const std::vector<QuadDraw> draws{panel, row};
    const int n = RegionLayer::STILL_FRAMES;
    EXPECT_EQ(run(layer, n + 3, region, draws), expected(n, true, 2)) << "formed";

    std::vector<QuadDraw> changed = draws;
    changed[1].content = 7;  // a text drawn again
    EXPECT_EQ(run(layer, n + 2, region, changed), expected(n, true, 1)) << "a draw changed";
    EXPECT_EQ(run(layer, n + 2, {8, 9, 32, 16}, changed), expected(n, true, 1)) << "the region moved";
    changed[1].clip = SDL_Rect{0, 0, 10, 10};
    EXPECT_EQ(run(layer, 1, {8, 9, 32, 16}, changed), expected(1, false, 0)) << "a clip changed";

    layer.release();
    EXPECT_EQ(run(layer, n + 1, {8, 9, 32, 16}, changed), expected(n, true, 0)) << "no region for a frame";
}

TEST_F(RegionLayerTest, TheCopyPutsWhatWasFilledIntoTheRegion) {
    RegionLayer layer(renderer);
    const SDL_Rect region{8, 8, 32, 16};
    run(layer, RegionLayer::STILL_FRAMES + 1, region, {QuadDraw{}});
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    layer.copy();
    SDL_RenderPresent(renderer);
    const uint32_t filled = SDL_MapRGBA(surface->format, 200, 100, 50, 255);
    const uint32_t black = SDL_MapRGBA(surface->format, 0, 0, 0, 255);
    EXPECT_EQ(pixel(8, 8), filled);
    EXPECT_EQ(pixel(39, 23), filled);
    EXPECT_EQ(pixel(40, 23), black) << "right of it";
    EXPECT_EQ(pixel(8, 24), black) << "below it";
}

}  // namespace
}  // namespace ougon
