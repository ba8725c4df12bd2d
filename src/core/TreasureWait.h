#pragma once
// How long the field waits for its next treasure chest: drawn anew between the shortest and the
// longest wait each time one is due; the balance simulation counts with the mean.

#include "core/Const.h"

namespace ougon {

class TreasureWait {
public:
    static constexpr float SHORTEST = Const::TREASURE_APPEAR_TIME_MIN;
    static constexpr float LONGEST = Const::TREASURE_APPEAR_TIME_MAX;

    // Seconds until the next chest.
    static float draw();
    static constexpr float mean() { return (SHORTEST + LONGEST) / 2.f; }
};

}  // namespace ougon
