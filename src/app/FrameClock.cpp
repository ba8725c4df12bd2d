/*
 * Each tick is the gap between two readings of now_; time above the clamp is dropped, not carried
 * over.
 */
#include "app/FrameClock.h"

#include <algorithm>

namespace ougon {

FrameClock::FrameClock(std::function<double()> now) : now_(std::move(now)), last_(now_()) {}

double FrameClock::tick() {
    const double t = now_();
    const double dt = std::clamp(t - last_, 0.0, MAX_FRAME_SECONDS);
    last_ = t;
    return dt;
}

void FrameClock::reset() { last_ = now_(); }

}  // namespace ougon
