#pragma once
// Places rectangles on shelves across a page of fixed width: a rectangle goes on the shelf of the
// least height that has room for it, or on a new shelf below the others. The page's height
// grows with its shelves, in doublings from a first height up to a limit, so that a page is
// about the size of what it holds.

#include <optional>
#include <vector>

namespace ougon {

class ShelfPacker {
public:
    struct Spot {
        int x = 0, y = 0;
    };
    ShelfPacker(int width, int first_height, int max_height)
        : width_(width), first_height_(first_height), max_height_(max_height) {}

    // Where a w x h rectangle goes; nullopt when it does not fit (the packer is then unchanged).
    std::optional<Spot> place(int w, int h);
    // The page's height for what is placed: 0 with nothing, else first_height doubled as often
    // as needed (at most max_height).
    int height() const { return height_; }
    int width() const { return width_; }

private:
    struct Shelf {
        int y = 0, h = 0, used = 0;
    };
    int width_, first_height_, max_height_;
    int height_ = 0;
    int bottom_ = 0;  // below the lowest shelf
    std::vector<Shelf> shelves_;
};

}  // namespace ougon
