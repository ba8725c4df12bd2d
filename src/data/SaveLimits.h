#pragma once
// Bounds that a loaded player record is brought into (UserData::sanitize). Each lies far beyond
// anything the game itself can reach, so only a damaged or edited save ever meets them.

#include <chrono>
#include <cstddef>

namespace ougon {

struct SaveLimits {
    // Play time, counted taps, opened chests and skill uses: a billion leaves room to count on
    // without overflowing an int (play time: 31 years).
    static constexpr int COUNTER_MAX = 1'000'000'000;
    // Gold above 10^GOLD_MAX_EXPONENT internal units is brought down to it: every frame shows the
    // balance as text, and a number of a million digits takes tens of milliseconds to write out.
    static constexpr int GOLD_MAX_EXPONENT = 10'000;
    // The time of the last save lies at most this far back; the reward for time away is capped at
    // three hours anyway, and the seconds away then fit an int.
    static constexpr std::chrono::seconds AWAY_MAX = std::chrono::years{20};
    // A save file of the shipped tables is about 20 KB; one past this is not read at all.
    static constexpr std::size_t FILE_MAX_BYTES = 4 << 20;
};

}  // namespace ougon
