// What of a layer of draws changed from one frame to the next: the rectangles around the draws
// that left or joined it, apart from each other, or the whole layer when what stayed is drawn in
// another order or the change is too large.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/sdl/LayerChange.h"

namespace ougon {
namespace {

// A draw of a w x h rectangle at (x, y) on the screen (its local y up, the map's upright).
QuadDraw at(float x, float y, float w = 10.f, float h = 10.f) {
    QuadDraw d;
    d.to_screen = {1.f, 0.f, 0.f, -1.f, x, y + h};
    d.rect = {0.f, 0.f, w, h};
    return d;
}

TEST(LayerChangeTest, TheRectanglesAroundWhatLeftOrJoined) {
    const std::vector<QuadDraw> before{at(0, 0), at(50, 50), at(80, 0)};
    struct Case {
        const char* what;
        std::vector<QuadDraw> after;
        std::optional<std::vector<SDL_Rect>> parts;  // nullopt: the whole layer
    } cases[] = {
        {"one moved", {at(0, 0), at(52, 50), at(80, 0)}, std::vector<SDL_Rect>{{49, 49, 14, 12}}},
        {"one left", {at(0, 0), at(80, 0)}, std::vector<SDL_Rect>{{49, 49, 12, 12}}},
        {"one joined at the edge", {at(0, 0), at(50, 50), at(80, 0), at(95, 95)}, std::vector<SDL_Rect>{{94, 94, 6, 6}}},
        {"two apart moved a little: old and new places as one each", {at(0, 5), at(50, 50), at(80, 5)},
         std::vector<SDL_Rect>{{0, 0, 11, 16}, {79, 0, 12, 16}}},
        {"the same draws in another order", {at(50, 50), at(0, 0), at(80, 0)}, std::nullopt},
        {"one grew over most of the layer", {at(0, 0, 90, 90), at(50, 50), at(80, 0)}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<std::vector<SDL_Rect>> parts = layerChange(before, c.after, 100, 100, 0.5f);
        ASSERT_EQ(parts.has_value(), c.parts.has_value());
        if (!parts) continue;
        ASSERT_EQ(parts->size(), c.parts->size());
        for (size_t i = 0; i < parts->size(); ++i)
            EXPECT_TRUE(SDL_RectEquals(&(*parts)[i], &(*c.parts)[i]))
                << i << ": " << (*parts)[i].x << "," << (*parts)[i].y << " " << (*parts)[i].w << "x" << (*parts)[i].h;
    }
}

}  // namespace
}  // namespace ougon
