// The shelves of a picture page: what is placed never overlaps and stays inside the page, the
// page is as tall as its shelves need in whole steps, growing by a quarter at least, and what
// does not fit is refused without changing the page.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/ShelfPacker.h"

namespace ougon {
namespace {

struct Placed {
    int x, y, w, h;
};

bool overlap(const Placed& a, const Placed& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(ShelfPackerTest, PlacedRectanglesStayApartInsideAPageThatGrowsWithItsShelves) {
    ShelfPacker packer(100, 16, 128);
    EXPECT_EQ(packer.height(), 0);
    struct Case {
        int w, h;
        bool fits;
        int height_after;
    };
    const Case cases[] = {
        {40, 10, true, 16},   // a first shelf, 10 high
        {40, 8, true, 16},    // beside it: the least high shelf with room
        {30, 12, true, 32},   // no room on the first: a second shelf below, the page a step taller
        {20, 9, true, 32},    // the first shelf's last room
        {60, 12, true, 32},   // the second shelf's room
        {101, 1, false, 32},  // wider than the page
        {50, 107, false, 32}, // below the others, beyond the page's limit
        {100, 90, true, 112}, // a shelf near the limit
        {11, 17, false, 112}, // no shelf with room, none below
        {100, 16, true, 128}, // the last rows: a quarter taller, held to the limit
        {30, 40, false, 128}, // full
    };
    std::vector<Placed> placed;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const std::optional<ShelfPacker::Spot> spot = packer.place(c.w, c.h);
        ASSERT_EQ(spot.has_value(), c.fits);
        EXPECT_EQ(packer.height(), c.height_after);
        if (!spot) continue;
        const Placed p{spot->x, spot->y, c.w, c.h};
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x + p.w, packer.width());
        EXPECT_LE(p.y + p.h, packer.height());
        for (const Placed& q : placed) EXPECT_FALSE(overlap(p, q)) << q.x << ", " << q.y;
        placed.push_back(p);
    }
}

}  // namespace
}  // namespace ougon
