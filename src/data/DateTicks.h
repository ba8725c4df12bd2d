#pragma once
// The 64-bit date-time of the save file: bit 63 set (a local time), bit 62 clear, bits 0 to 61 the
// moment in UTC as 100-nanosecond ticks since 0001-01-01 00:00:00 (proleptic Gregorian).
// 2020-01-01 00:00:00 UTC is -8586237700854775808 whatever the time zone.

#include <cstdint>
#include <optional>

#include "platform/Services.h"

namespace ougon {

class DateTicks {
public:
    static int64_t toBinary(Clock::TimePoint t);
    // nullopt when the moment lies outside what the clock can hold.
    static std::optional<Clock::TimePoint> fromBinary(int64_t binary);
};

}  // namespace ougon
