// The renderer's text: one face per weight (and one for outlines) serves every size as a face
// opened at that size would; the text of a deleted label goes at the next frame's end, not 120
// drawings later.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <vector>

#include "platform/Node.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/LabelTextures.h"

namespace ougon {
namespace {

class TextCacheTest : public ::testing::Test {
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
    static std::unique_ptr<Node> labelNode(bool outline) {
        auto n = std::make_unique<Node>("Text");
        n->label.emplace();
        n->label->text = "黄金 12,345G";
        if (outline) n->label->outline = Color{0.f, 0.f, 0.f, 1.f};
        return n;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// What a face gives: its height and the width of a text, which both follow size and outline.
struct Metrics {
    int height = 0, width = 0;
    bool operator==(const Metrics&) const = default;
};
Metrics metricsOf(TTF_Font* font) {
    Metrics m;
    m.height = TTF_FontHeight(font);
    TTF_SizeUTF8(font, "黄金 12,345G", &m.width, nullptr);
    return m;
}

TEST(FontSetTest, EachFaceServesEverySizeAndOutlineAsAFaceOpenedAtThem) {
    struct Use {
        bool bold;
        int pixel_size, outline;
    };
    // Sizes up and down, outlines on and off, the two weights in turn.
    const std::vector<Use> uses = {{true, 40, 0}, {true, 20, 0},  {false, 20, 0}, {true, 40, 3},
                                   {true, 64, 5}, {false, 12, 1}, {true, 40, 0},  {false, 30, 0},
                                   {true, 64, 3}, {false, 12, 0}};
    FontSet fonts("", "");
    for (const Use& u : uses) {
        SCOPED_TRACE(testing::Message() << (u.bold ? "bold " : "medium ") << u.pixel_size << " px, outline " << u.outline);
        TTF_Font* shared = fonts.get(u.bold, u.pixel_size, u.outline);
        ASSERT_NE(shared, nullptr);
        const std::string file = locateMplusFont(u.bold ? "Bold" : "Medium");
        TTF_Font* alone = TTF_OpenFont(file.c_str(), u.pixel_size);
        ASSERT_NE(alone, nullptr) << file;
        TTF_SetFontHinting(alone, TTF_HINTING_LIGHT);
        TTF_SetFontOutline(alone, u.outline);
        EXPECT_EQ(metricsOf(shared), metricsOf(alone));
        TTF_CloseFont(alone);
    }
    EXPECT_EQ(fonts.openFaces(), 4) << "two weights, each plain and outlined, whatever the sizes";
}

TEST_F(TextCacheTest, ADeletedLabelsTextGoesAtTheNextFrameEnd) {
    FontSet fonts("", "");
    LabelTextures texts(renderer, fonts);
    auto kept = labelNode(false);
    auto deleted = labelNode(true);
    ASSERT_NE(texts.get(*kept, 600.f, 1.f), nullptr);
    ASSERT_NE(texts.get(*deleted, 600.f, 1.f), nullptr);
    texts.endFrame();
    EXPECT_EQ(texts.size(), 2u);

    deleted.reset();
    texts.endFrame();
    EXPECT_EQ(texts.size(), 1u) << "the deleted label's text is released";
    for (int i = 0; i < 100; ++i) texts.endFrame();
    EXPECT_EQ(texts.size(), 1u) << "an undrawn live label keeps its text for a while";
    const uint64_t made = texts.rasterisations();
    EXPECT_NE(texts.get(*kept, 600.f, 1.f), nullptr);
    EXPECT_EQ(texts.rasterisations(), made) << "and is not rasterised again";
}

}  // namespace
}  // namespace ougon
