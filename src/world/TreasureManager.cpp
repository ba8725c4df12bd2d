#include "world/TreasureManager.h"

namespace ougon {

TreasureManager::~TreasureManager() {
    if (instance == this) instance = nullptr;
}

void TreasureManager::init() {}

void TreasureManager::update() {}

}  // namespace ougon
