#include "app/FramePacer.h"

#include <algorithm>
#include <limits>

namespace ougon {

FramePacer::FramePacer(double full_rate)
    : full_period_(1.0 / full_rate), busy_until_(-std::numeric_limits<double>::infinity()) {}

void FramePacer::setFullRate(double rate) {
    if (rate > 0.0) full_period_ = 1.0 / rate;
}

double FramePacer::interval(const FrameActivity& activity, double now) {
    // A click on an unfocused window is the player back at it.
    if (activity.input || (activity.motion && activity.focused)) busy_until_ = now + LINGER_SECONDS;
    full_ = activity.input || (activity.focused && now < busy_until_);
    if (full_) return full_period_;
    return std::max(full_period_, 1.0 / (activity.focused ? IDLE_RATE : UNFOCUSED_RATE));
}

}  // namespace ougon
