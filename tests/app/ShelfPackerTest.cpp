// The shelves of a picture page: what is placed never overlaps and stays inside the page, goes on
// the least high shelf with room or on a new one below, and what does not fit is refused without
// changing the page.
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

TEST(ShelfPackerTest, PlacedRectanglesStayApartInsideThePage) {
    ShelfPacker packer(100, 128);
    struct Case {
        int w, h;
        bool fits;
        int x, y;
    };
    const Case cases[] = {
        {40, 10, true, 0, 0},    // a first shelf, 10 high
        {40, 8, true, 40, 0},    // beside it: the least high shelf with room
        {30, 12, true, 0, 10},   // no room on the first: a second shelf below
        {20, 9, true, 80, 0},    // the first shelf's last room
        {60, 12, true, 30, 10},  // the second shelf's room
        {101, 1, false, 0, 0},   // wider than the page
        {50, 107, false, 0, 0},  // below the others, beyond the page's foot
        {100, 106, true, 0, 22}, // a shelf down to the foot
        {11, 1, false, 0, 0},    // full
    };
    std::vector<Placed> placed;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const std::optional<ShelfPacker::Spot> spot = packer.place(c.w, c.h);
        ASSERT_EQ(spot.has_value(), c.fits);
        if (!spot) continue;
        EXPECT_EQ(spot->x, c.x);
        EXPECT_EQ(spot->y, c.y);
        const Placed p{spot->x, spot->y, c.w, c.h};
        EXPECT_LE(p.x + p.w, packer.width());
        EXPECT_LE(p.y + p.h, packer.bottom());
        EXPECT_LE(packer.bottom(), packer.height());
        for (const Placed& q : placed) EXPECT_FALSE(overlap(p, q)) << q.x << ", " << q.y;
        placed.push_back(p);
    }
}

}  // namespace
}  // namespace ougon
