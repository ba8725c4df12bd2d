#pragma once
// The 64-bit date-time of the save file: bit 63 set (a local time), bit 62 clear, bits 0 to 61 the
// moment in UTC as 100-nanosecond ticks since 0001-01-01 00:00:00 (proleptic Gregorian).
// 2020-01-01 00:00:00 UTC is -8586237700854775808 whatever the time zone.

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>

#include "base/Clock.h"

namespace ougon {

class DateTicks {
public:
    static int64_t toBinary(Clock::TimePoint t) { return toBinaryOf(t); }
    // nullopt when the moment lies outside what the clock can hold.
    static std::optional<Clock::TimePoint> fromBinary(int64_t binary) {
        return fromBinaryAs<Clock::TimePoint::duration>(binary);
    }

    // The same for a system clock that counts in `Duration` (nanoseconds on Linux, microseconds
    // in a browser).
    template <class Duration>
    static int64_t toBinaryOf(std::chrono::time_point<std::chrono::system_clock, Duration> t);
    template <class Duration>
    static std::optional<std::chrono::time_point<std::chrono::system_clock, Duration>> fromBinaryAs(int64_t binary);

private:
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in ticks since 0001-01-01
    static constexpr uint64_t kLocalKind = uint64_t{1} << 63;
    static constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;

    // The largest tick count from 1970 that `Duration` holds: every one where it counts coarser
    // units than ticks, else as far as its own range reaches (about 292 years for nanoseconds).
    template <class Duration>
    static constexpr Ticks reach() {
        if constexpr (std::ratio_less_equal_v<typename Duration::period, Ticks::period>)
            return std::chrono::duration_cast<Ticks>(Duration::max()) - Ticks{1};
        else
            return Ticks::max();
    }
};

template <class Duration>
int64_t DateTicks::toBinaryOf(std::chrono::time_point<std::chrono::system_clock, Duration> t) {
    const auto since_epoch = std::chrono::floor<Ticks>(t.time_since_epoch());
    const uint64_t ticks = static_cast<uint64_t>(since_epoch.count() + kUnixEpochTicks) & kTicksMask;
    return static_cast<int64_t>(ticks | kLocalKind);
}

template <class Duration>
std::optional<std::chrono::time_point<std::chrono::system_clock, Duration>> DateTicks::fromBinaryAs(int64_t binary) {
    const int64_t ticks = static_cast<int64_t>(static_cast<uint64_t>(binary) & kTicksMask);
    const Ticks since_epoch{ticks - kUnixEpochTicks};
    constexpr Ticks limit = reach<Duration>();
    if (since_epoch > limit || since_epoch < -limit) return std::nullopt;
    return std::chrono::time_point<std::chrono::system_clock, Duration>(
        std::chrono::floor<Duration>(since_epoch));
}

}  // namespace ougon
