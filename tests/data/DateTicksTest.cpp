/*
 * Checks the conversion between 64-bit binary dates and chrono time points, for a microsecond and
 * a nanosecond clock. Expected values are put together from the constants below: bit 63 combined
 * with a count of 100 ns ticks since year 1. The first test reads dates, the second writes them
 * and ends with a round trip.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "data/DateTicks.h"

namespace ougon {
namespace {

using namespace std::chrono;
using MicroTime = time_point<system_clock, microseconds>;
using NanoTime = time_point<system_clock, nanoseconds>;

constexpr int64_t kLocal = INT64_MIN;                            // bit 63: a local time
constexpr int64_t kYear1 = kLocal;                               // 0001-01-01 00:00:00
constexpr int64_t kYear2020 = kLocal | 637'134'336'000'000'000;  // 2020-01-01 00:00:00
constexpr int64_t kYear9999End = kLocal | 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

// Where the system clock counts microseconds (a browser) every date of the save's range fits;
// where it counts nanoseconds only about 292 years either side of 1970 do.
TEST(DateTicks, EveryDateFitsAMicrosecondClockAndNanosecondsReachWhatTheyCan) {
    EXPECT_EQ(DateTicks::fromBinaryAs<microseconds>(kYear1), MicroTime(seconds(-62'135'596'800)));
    // The last tick of year 9999 carries 9 999 999 ticks of fraction. Microseconds hold only 999
    // 999 of that, so the rest is cut off, not rounded up.
    EXPECT_EQ(DateTicks::fromBinaryAs<microseconds>(kYear9999End),
              MicroTime(seconds(253'402'300'799) + microseconds(999'999)));
    EXPECT_EQ(DateTicks::fromBinaryAs<microseconds>(kYear2020), MicroTime(seconds(1'577'836'800)));
    EXPECT_EQ(DateTicks::fromBinaryAs<nanoseconds>(kYear2020), NanoTime(seconds(1'577'836'800)));
    EXPECT_FALSE(DateTicks::fromBinaryAs<nanoseconds>(kYear1));
    EXPECT_FALSE(DateTicks::fromBinaryAs<nanoseconds>(kYear9999End));
}

TEST(DateTicks, BothClocksWriteTheSameTicks) {
    const MicroTime micro(seconds(1'577'836'800) + microseconds(1));
    // One microsecond is ten ticks of 100 ns.
    EXPECT_EQ(DateTicks::toBinaryOf(micro), kYear2020 + 10);
    EXPECT_EQ(DateTicks::toBinaryOf(NanoTime(micro.time_since_epoch())), kYear2020 + 10);
    EXPECT_EQ(DateTicks::toBinaryOf(MicroTime(seconds(-62'135'596'800))), kYear1);
    EXPECT_EQ(DateTicks::fromBinaryAs<microseconds>(DateTicks::toBinaryOf(micro)), micro);
}

}  // namespace
}  // namespace ougon
