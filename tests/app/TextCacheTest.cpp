// The renderer's text: one face per weight (and one for outlines) serves every size as a face
// opened at that size would; the text of a deleted label goes at the next frame's end, not 120
// drawings later; a new colour, soon or late, looks as the text made in that colour.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/Node.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/LabelTextures.h"
#include "support/TextCanvas.h"

namespace ougon {
namespace {

// Checks text by comparing it with a reference made afresh: a font face opened on its own, or a
// new label whose texture is made directly in the wanted colour. The cache tests go through one
// cycle: a label node is given to get(), endFrame() lets a frame pass, and the node is changed or
// destroyed before the next get(). The counts from size() and rasterisations() show whether a text
// was kept or made again, which pixels alone could not tell. Each test declares its FontSet before
// the LabelTextures built on it, so the fonts are destroyed last.
class TextCacheTest : public ::testing::Test {
protected:
    static std::unique_ptr<Node> labelNode(bool outline) {
        auto n = std::make_unique<Node>("Text");
        n->label.emplace();
        n->label->text = "黄金 12,345G";
        if (outline) n->label->outline = Color{0.f, 0.f, 0.f, 1.f};
        return n;
    }
    std::vector<uint32_t> drawn(const TextTexture& t) { return canvas.drawn(t); }

    test::TextCanvas canvas{400, 80};
    // Members are initialised in declaration order, so canvas has to stay above this line, which
    // already calls it.
    SDL_Renderer* renderer = canvas.renderer();
};

// What a face gives: its height and the width of a text, which both follow size and outline.
struct Metrics {
    int height = 0, width = 0;
    bool operator==(const Metrics&) const = default;
};
// The height comes from the face itself and the width from a sample mixing kanji, digits and a
// Latin letter, so a face left at another size or outline shows up in at least one of them.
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
        // The one set lives through the whole list, so a size or outline left over from an earlier
        // use would show here: bold 40 plain is asked for first, and again after bold has been at
        // 64 with outline 5.
        TTF_Font* shared = fonts.get(u.bold, u.pixel_size, u.outline);
        ASSERT_NE(shared, nullptr);
        const char* weight = u.bold ? "Bold" : "Medium";
        const std::string game_font = locateGameFont(weight);
        // The reference has to come from the same file as the shared face, or the metrics would
        // differ for a reason other than size; the game font goes first and the M PLUS one stands
        // in when its path is empty.
        const std::string file = game_font.empty() ? locateMplusFont(weight) : game_font;
        TTF_Font* alone = TTF_OpenFont(file.c_str(), u.pixel_size);
        ASSERT_NE(alone, nullptr) << file;
        // Hinting can change glyph widths, so the reference is given a fixed mode before it is
        // measured.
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

    // Destroying the node is the sole signal; texts is not told, and has to notice at the
    // endFrame() that follows.
    deleted.reset();
    texts.endFrame();
    EXPECT_EQ(texts.size(), 1u) << "the deleted label's text is released";
    // The kept label was last drawn before the first endFrame(), so 102 frame ends have passed
    // after this loop, still under the 120 named at the top of the file.
    for (int i = 0; i < 100; ++i) texts.endFrame();
    EXPECT_EQ(texts.size(), 1u) << "an undrawn live label keeps its text for a while";
    const uint64_t made = texts.rasterisations();
    EXPECT_NE(texts.get(*kept, 600.f, 1.f), nullptr);
    EXPECT_EQ(texts.rasterisations(), made) << "and is not rasterised again";
}

TEST_F(TextCacheTest, ANewColourKeepsTheLettersAndLooksAsTextMadeInIt) {
    FontSet fonts("", "");
    LabelTextures texts(renderer, fonts);
    const Color from{1.f, 0.95f, 0.63f, 1.f}, to{0.2f, 0.6f, 1.f, 1.f};
    struct Case {
        const char* what;
        bool outline;
        const char* text;
        int frames_held;  // drawn in the first colour this many frames before the change
    };
    // In the third case the label's colour changes around the 3, which keeps its own red. The last
    // two cases hold the first colour for 90 frames, so the change comes late.
    const Case cases[] = {{"plain", false, "黄金 12,345G", 0},
                          {"outlined", true, "+1,234G", 0},
                          {"with a run of its own colour", true, "あと<color=#ff0000>3</color>分", 0},
                          {"outlined, its colour held long enough for its layers to go", true, "+1,234G", 90},
                          {"plain, its colour held", false, "黄金 12,345G", 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto recoloured = labelNode(c.outline);
        recoloured->label->text = c.text;
        recoloured->label->color = from;
        ASSERT_NE(texts.get(*recoloured, 400.f, 1.f), nullptr);
        // The label is drawn again after every frame end, so it is its colour that grows old here,
        // not an undrawn text.
        for (int i = 0; i < c.frames_held; ++i) {
            texts.endFrame();
            ASSERT_NE(texts.get(*recoloured, 400.f, 1.f), nullptr);
        }
        const uint64_t made = texts.rasterisations();
        recoloured->label->color = to;
        const TextTexture* kept = texts.get(*recoloured, 400.f, 1.f);
        ASSERT_NE(kept, nullptr);
        // Only an immediate change has to manage without rasterising; after 90 frames a new
        // rasterisation is allowed, and the pixels alone are compared.
        if (c.frames_held == 0) EXPECT_EQ(texts.rasterisations(), made) << "no new rasterisation";
        // The pixels are read out before the fresh label calls get(), so the comparison does not
        // depend on what that call does to the cache.
        const std::vector<uint32_t> shown = drawn(*kept);

        auto fresh = labelNode(c.outline);
        fresh->label->text = c.text;
        fresh->label->color = to;
        const TextTexture* made_in_it = texts.get(*fresh, 400.f, 1.f);
        ASSERT_NE(made_in_it, nullptr);
        EXPECT_EQ(shown, drawn(*made_in_it));
    }
}

TEST_F(TextCacheTest, ANewLabelShowingWhatADeletedOneShowedTakesItsText) {
    FontSet fonts("", "");
    LabelTextures texts(renderer, fonts);
    const Color yellow{1.f, 0.95f, 0.63f, 1.f}, white{1.f, 1.f, 1.f, 1.f};
    auto effect = labelNode(true);
    // The deleted label's colour differs from the next one's, so the match below has to rest on
    // the text and outline and not on the colour.
    effect->label->color = white;  // the end of its fade
    ASSERT_NE(texts.get(*effect, 400.f, 1.f), nullptr);
    effect.reset();
    // This frame end takes the text from the destroyed label and sets it aside for a later label
    // to claim.
    texts.endFrame();
    const uint64_t made = texts.rasterisations();

    auto next = labelNode(true);
    next->label->color = yellow;
    const TextTexture* taken = texts.get(*next, 400.f, 1.f);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(texts.rasterisations(), made) << "the next effect takes the text";
    const std::vector<uint32_t> shown = drawn(*taken);
    // The same text and outline as next, which is still alive and holds the claimed text, so this
    // one has to be rasterised: made + 1.
    auto fresh = labelNode(true);
    fresh->label->color = yellow;
    EXPECT_EQ(shown, drawn(*texts.get(*fresh, 400.f, 1.f))) << "in its own colour";
    EXPECT_EQ(texts.rasterisations(), made + 1) << "what was set aside is taken once";

    auto other = labelNode(true);
    other->label->text = "+2G";
    ASSERT_NE(texts.get(*other, 400.f, 1.f), nullptr);
    EXPECT_EQ(texts.rasterisations(), made + 2) << "another text";

    next.reset();
    // The first of these frame ends finds next gone and the other 129 age its text, so late finds
    // nothing to claim and brings the count to made + 3.
    for (int i = 0; i < 130; ++i) texts.endFrame();
    auto late = labelNode(true);
    ASSERT_NE(texts.get(*late, 400.f, 1.f), nullptr);
    EXPECT_EQ(texts.rasterisations(), made + 3) << "what is set aside goes after a while";
}

}  // namespace
}  // namespace ougon
