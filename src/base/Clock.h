#pragma once
// The program's single source of wall-clock time: the system clock plus an offset that tests and
// the headless runner shift. Nothing else reads a clock.

#include <chrono>

namespace ougon {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint now();
    static void shift(double seconds);
    // Headless runs: the wall clock advances only with the frames (fixed step).
    static void setManual(TimePoint start);
    static void advanceManual(double seconds);
    static void reset();  // back to the system clock, no offset
    // Local time zone's offset from UTC at `t`, in seconds (east positive).
    static long utcOffsetSeconds(TimePoint t);
};

}  // namespace ougon
