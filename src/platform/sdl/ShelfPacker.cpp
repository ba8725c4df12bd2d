#include "platform/sdl/ShelfPacker.h"

namespace ougon {

std::optional<ShelfPacker::Spot> ShelfPacker::place(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > max_height_) return std::nullopt;
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
        if (s.h >= h && width_ - s.used >= w && (!best || s.h < best->h)) best = &s;
    if (!best) {
        if (bottom_ + h > max_height_) return std::nullopt;
        shelves_.push_back({bottom_, h, 0});
        bottom_ += h;
        if (height_ == 0) height_ = first_height_;
        while (height_ < bottom_) height_ *= 2;
        if (height_ > max_height_) height_ = max_height_;
        best = &shelves_.back();
    }
    const Spot spot{best->used, best->y};
    best->used += w;
    return spot;
}

}  // namespace ougon
