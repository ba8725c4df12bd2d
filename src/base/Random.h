#pragma once
// One seeded generator for the whole program: nothing else calls rand.

#include <cstdint>

namespace ougon {

class Random {
public:
    static void seed(uint64_t s);
    // A fresh unpredictable seed, as at the program's start.
    static void reset();
    // Integer in [a, b); a when b <= a.
    static int range(int a, int b);
    // Real in [a, b], both ends included.
    static float range(float a, float b);
};

}  // namespace ougon
