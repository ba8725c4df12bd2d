/*
 * Picks a chest's wait at random between the two bounds.
 */
#include "core/TreasureWait.h"

#include "base/Random.h"

namespace ougon {

float TreasureWait::draw() { return Random::range(SHORTEST, LONGEST); }

}  // namespace ougon
