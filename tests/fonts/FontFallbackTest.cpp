// Which faces set a text: the game's cut-down faces where they hold every character, the full M+
// faces (opened only then) for a text with one they lack, so that no text shows a blank box that
// the full fonts would draw; and which files are used, located or given.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/LabelTextures.h"
#include "support/TextCanvas.h"

namespace ougon {
namespace {

const std::string kGameBold = OUGON_SUBSET_FONT_DIR "/Mplus1-Bold.otf";
const std::string kGameMedium = OUGON_SUBSET_FONT_DIR "/Mplus1-Medium.otf";
const std::string kFullBold = OUGON_MPLUS_FONT_DIR "/Mplus1-Bold.otf";
const std::string kFullMedium = OUGON_MPLUS_FONT_DIR "/Mplus1-Medium.otf";

struct Shown {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    bool operator==(const Shown&) const = default;
};

TEST(FontFallback, ATextWithACharacterTheGameFacesLackIsSetInTheFullFaces) {
    struct Case {
        const char* what;
        const char* text;
        float font_size;  // canvas units: Bold from 28
        bool outline;
        bool full;        // set in the full faces
    };
    const Case cases[] = {
        {"the game's own text", "黄金 12,345G", 40.f, false, false},
        {"the game's own text, outlined", "+1,234G ゴールド", 40.f, true, false},
        {"a typed name with a character the game's texts never show", "鬱金香さん", 24.f, false, true},
        {"a folder's name in a message, outlined", "保存できません: /home/髙橋/データ", 40.f, true, true},
        {"a character neither has", "黄金 \U0001F600", 40.f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto shown = [&](FontSet& fonts) {
            test::TextCanvas canvas(900, 80);
            LabelTextures texts(canvas.renderer(), fonts);
            Node node("Text");
            node.label.emplace();
            node.label->text = c.text;
            node.label->font_size = c.font_size;
            node.label->wrap = false;
            if (c.outline) node.label->outline = Color{0.f, 0.f, 0.f, 1.f};
            const TextTexture* t = texts.get(node, 900.f, 1.f);
            if (!t) return Shown{};
            return Shown{t->width, t->height, canvas.drawn(*t)};
        };
        FontSet game(kGameBold, kGameMedium), full(kFullBold, kFullMedium);
        EXPECT_EQ(game.needsFullFaces(c.text), c.full);
        const Shown in_game_faces = shown(game);
        EXPECT_FALSE(in_game_faces.pixels.empty());
        EXPECT_TRUE(in_game_faces == shown(full)) << "drawn as the full fonts draw it";
    }
}

TEST(FontFallback, LocatedFacesAreTheGameOwnAndGivenFilesAreUsedAsGiven) {
    struct Case {
        const char* what;
        std::string bold, medium;  // empty: located
        bool full_for_others;      // a character outside the game's texts opens the full faces
    };
    const Case cases[] = {
        // The tests' folder holds the build's cut-down fonts, as the game's folder does.
        {"located", "", "", true},
        {"the game's fonts given", kGameBold, kGameMedium, true},
        {"the full fonts given: there is nothing more to open", kFullBold, kFullMedium, false},
        {"one file for both weights", kGameBold, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FontSet fonts(c.bold, c.medium);
        EXPECT_FALSE(fonts.needsFullFaces("黄金 12,345G"));
        EXPECT_EQ(fonts.openFaces(), 2);
        EXPECT_EQ(fonts.needsFullFaces("鬱金香"), c.full_for_others);
        EXPECT_EQ(fonts.openFaces(), c.full_for_others ? 4 : 2);
    }

    // One file serves both weights: the medium face is the bold file's.
    FontSet one(kGameBold, "");
    int bold_width = 0, medium_width = 0;
    TTF_SizeUTF8(one.get(true, 30), "黄金 12,345G", &bold_width, nullptr);
    TTF_SizeUTF8(one.get(false, 30), "黄金 12,345G", &medium_width, nullptr);
    EXPECT_EQ(bold_width, medium_width);
    FontSet medium(kGameMedium, kGameMedium);
    TTF_SizeUTF8(medium.get(false, 30), "黄金 12,345G", &medium_width, nullptr);
    EXPECT_NE(bold_width, medium_width) << "the weights differ, so the case above tells";

    EXPECT_THROW(FontSet("/nonexistent/font.otf", ""), std::runtime_error) << "a file given that does not open";
}

}  // namespace
}  // namespace ougon
