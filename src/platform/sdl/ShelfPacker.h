#pragma once
// Places rectangles on shelves across a page of fixed width: a rectangle goes on the shelf of the
// least height that has room for it, or on a new shelf below the others. The page's height
// grows with its shelves, in whole steps of rows and by a quarter at least (each growth copies
// the page), up to a limit: a page is about the size of what it holds.

#include <optional>
#include <vector>

namespace ougon {

class ShelfPacker {
public:
    struct Spot {
        int x = 0, y = 0;
    };
    ShelfPacker(int width, int height_step, int max_height)
        : width_(width), height_step_(height_step), max_height_(max_height) {}

    // Where a w x h rectangle goes; nullopt when it does not fit (the packer is then unchanged).
    std::optional<Spot> place(int w, int h);
    // The page's height for what is placed: 0 with nothing, else whole steps (at most
    // max_height).
    int height() const { return height_; }
    int width() const { return width_; }

private:
    struct Shelf {
        int y = 0, h = 0, used = 0;
    };
    int width_, height_step_, max_height_;
    int height_ = 0;
    int bottom_ = 0;  // below the lowest shelf
    std::vector<Shelf> shelves_;
};

}  // namespace ougon
