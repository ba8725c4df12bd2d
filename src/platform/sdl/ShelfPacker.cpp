/*
 * Hands out spots from left to right along shelves, opening a new shelf only when none has room.
 */
#include "platform/sdl/ShelfPacker.h"

namespace ougon {

std::optional<ShelfPacker::Spot> ShelfPacker::place(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
        if (s.h >= h && width_ - s.used >= w && (!best || s.h < best->h)) best = &s;
    if (!best) {
        if (bottom_ + h > height_) return std::nullopt;
        // The first rectangle on a shelf fixes its height for good.
        shelves_.push_back({bottom_, h, 0});
        bottom_ += h;
        best = &shelves_.back();
    }
    const Spot spot{best->used, best->y};
    best->used += w;
    return spot;
}

}  // namespace ougon
