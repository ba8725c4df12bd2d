#include "platform/sdl/ShelfPacker.h"

#include <algorithm>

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
        if (bottom_ > height_) {
            const int wanted = std::max(bottom_, height_ + height_ / 4);
            height_ = std::min(max_height_, (wanted + height_step_ - 1) / height_step_ * height_step_);
        }
        best = &shelves_.back();
    }
    const Spot spot{best->used, best->y};
    best->used += w;
    return spot;
}

}  // namespace ougon
