/*
 * Computes the time on each call from one shared state: a base, either the system clock or a
 * manual value, plus an offset. shift moves the offset, while advanceManual moves the manual base
 * and so shows only once setManual has been called.
 */
#include "base/Clock.h"

#include <ctime>

namespace ougon {

namespace {
struct ClockState {
    std::chrono::system_clock::duration offset{};
    bool manual = false;
    Clock::TimePoint manual_now{};
};
ClockState& clockState() {
    static ClockState s;
    return s;
}
std::chrono::system_clock::duration toDuration(double seconds) {
    return std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds));
}
}  // namespace

Clock::TimePoint Clock::now() {
    const ClockState& s = clockState();
    const TimePoint base = s.manual ? s.manual_now : std::chrono::system_clock::now();
    return base + s.offset;
}

void Clock::shift(double seconds) { clockState().offset += toDuration(seconds); }

// The offset survives this call: after shift(60), now() returns start plus 60 seconds unless reset
// ran in between.
void Clock::setManual(TimePoint start) {
    ClockState& s = clockState();
    s.manual = true;
    s.manual_now = start;
}

void Clock::advanceManual(double seconds) { clockState().manual_now += toDuration(seconds); }

void Clock::reset() { clockState() = ClockState{}; }

long Clock::utcOffsetSeconds(TimePoint t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    if (!localtime_r(&tt, &local)) return 0;
    return local.tm_gmtoff;
}

}  // namespace ougon
