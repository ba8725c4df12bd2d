#pragma once
// Places rectangles on shelves across a page of fixed width: a rectangle goes on the shelf of the
// least height that has room for it, or on a new shelf below the others.

#include <optional>
#include <vector>

namespace ougon {

class ShelfPacker {
public:
    struct Spot {
        int x = 0, y = 0;
    };
    ShelfPacker(int width, int height) : width_(width), height_(height) {}

    // Where a w x h rectangle goes; nullopt when it does not fit (the packer is then unchanged).
    std::optional<Spot> place(int w, int h);
    int width() const { return width_; }
    int height() const { return height_; }
    // The rows down to the foot of the lowest shelf.
    int bottom() const { return bottom_; }

private:
    struct Shelf {
        int y = 0, h = 0, used = 0;
    };
    int width_, height_;
    int bottom_ = 0;  // below the lowest shelf
    std::vector<Shelf> shelves_;
};

}  // namespace ougon
