/*
 * Draws all numbers from one shared Mersenne Twister, so the results after a given seed depend on
 * the order of calls.
 */
#include "base/Random.h"

#include <algorithm>
#include <random>

namespace ougon {

namespace {
std::mt19937_64& generator() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}
}  // namespace

void Random::seed(uint64_t s) { generator().seed(s); }

void Random::reset() { generator().seed(std::random_device{}()); }

int Random::range(int a, int b) {
    // An empty range returns without a draw and leaves the generator's sequence where it was.
    if (b <= a) return a;
    return std::uniform_int_distribution<int>(a, b - 1)(generator());
}

float Random::range(float a, float b) {
    // A uniform fraction in [0, 1] with both ends reachable, scaled onto [a, b].
    const double u = static_cast<double>(generator()() >> 11) / static_cast<double>((1ull << 53) - 1);
    // Computed in double; the clamp covers rounding to float and accepts reversed bounds.
    const float r = static_cast<float>(a + (static_cast<double>(b) - a) * u);
    return a <= b ? std::clamp(r, a, b) : std::clamp(r, b, a);
}

}  // namespace ougon
