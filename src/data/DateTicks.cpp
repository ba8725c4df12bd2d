/*
 * Converts clock time points to the save file's 64-bit ticks and back by shifting the epoch
 * between 1970 and year 1.
 */
#include "data/DateTicks.h"

#include <limits>

namespace ougon {

namespace {
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in ticks since 0001-01-01
constexpr uint64_t kLocalKind = uint64_t{1} << 63;
constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;
}  // namespace

int64_t DateTicks::toBinary(Clock::TimePoint t) {
    // floor rounds toward the past on both sides of 1970, where a plain cast would round earlier
    // moments up toward zero.
    const auto since_epoch = std::chrono::floor<Ticks>(t.time_since_epoch());
    const uint64_t ticks = static_cast<uint64_t>(since_epoch.count() + kUnixEpochTicks) & kTicksMask;
    return static_cast<int64_t>(ticks | kLocalKind);
}

std::optional<Clock::TimePoint> DateTicks::fromBinary(int64_t binary) {
    const int64_t ticks = static_cast<int64_t>(static_cast<uint64_t>(binary) & kTicksMask);
    const Ticks since_epoch{ticks - kUnixEpochTicks};
    using Duration = Clock::TimePoint::duration;
    // The clock's nanoseconds reach about 292 years either side of 1970.
    constexpr auto limit = std::chrono::duration_cast<Ticks>(Duration::max()) - Ticks{1};
    // Checked before the cast, whose multiplication by 100 would overflow: binary 0 gives
    // -621355968000000000 ticks, far below the limit.
    if (since_epoch > limit || since_epoch < -limit) return std::nullopt;
    return Clock::TimePoint(std::chrono::duration_cast<Duration>(since_epoch));
}

}  // namespace ougon
