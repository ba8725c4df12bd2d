// A picture cut around opaque parts drawn over it later: its pieces hold each pixel that shows
// once and none that a cover hides, within the number of pieces allowed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/UncoveredPieces.h"

namespace ougon {
namespace {

// How many pieces hold (x, y).
int holders(const std::vector<SDL_Rect>& pieces, int x, int y) {
    int n = 0;
    for (const SDL_Rect& p : pieces) n += x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h;
    return n;
}

TEST(UncoveredPiecesTest, PiecesHoldWhatShowsOnceAndNothingHidden) {
    const SDL_Rect area{10, 10, 40, 30};
    struct Case {
        const char* what;
        std::vector<Rect> covers;
        size_t pieces;           // expected
        std::vector<Rect> cut;   // the covers that hide (the others too small or too many)
    } cases[] = {
        {"no cover", {}, 1, {}},
        {"a cover in the middle", {{20, 20, 10, 10}}, 4, {{20, 20, 10, 10}}},
        {"a cover over a corner", {{0, 0, 20, 20}}, 2, {{0, 0, 20, 20}}},
        {"a cover over all of it", {{0, 0, 100, 100}}, 0, {{0, 0, 100, 100}}},
        {"a cover beside it", {{60, 10, 10, 10}}, 1, {}},
        {"a cover too small to cut around", {{20, 20, 2, 2}}, 1, {}},
        {"a cover's fractional edges: only its whole pixels", {{19.5f, 19.5f, 11.f, 11.f}}, 4, {{20, 20, 10, 10}}},
        {"two rows over it, nothing left between", {{0, 10, 100, 15}, {0, 25, 100, 15}}, 0,
         {{0, 10, 100, 15}, {0, 25, 100, 15}}},
        {"a cover inside a larger one adds nothing", {{10, 10, 40, 20}, {20, 15, 10, 10}}, 1, {{10, 10, 40, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<SDL_Rect> pieces = uncoveredPieces(area, c.covers, 16, 8);
        EXPECT_EQ(pieces.size(), c.pieces);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) {
                const bool inside = x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
                bool hidden = false;
                for (const Rect& r : c.cut) hidden = hidden || r.contains({x + 0.5f, y + 0.5f});
                ASSERT_EQ(holders(pieces, x, y), inside && !hidden ? 1 : 0) << "pixel " << x << "," << y;
            }
    }
}

TEST(UncoveredPiecesTest, ACoverThatWouldMakeTooManyPiecesIsLeftOut) {
    // The first cuts the rows above and below it and what is left and right of it; the second
    // cuts the piece right of the first in two.
    const std::vector<Rect> covers{{20, 20, 10, 10}, {60, 20, 10, 10}};
    EXPECT_EQ(uncoveredPieces({0, 0, 100, 50}, covers, 16, 8).size(), 5u) << "both fit in eight";
    const std::vector<SDL_Rect> one = uncoveredPieces({0, 0, 100, 50}, covers, 16, 4);
    EXPECT_EQ(one.size(), 4u) << "only the first";
    EXPECT_EQ(holders(one, 65, 25), 1) << "what the second covers is drawn";
}

}  // namespace
}  // namespace ougon
