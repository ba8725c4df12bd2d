#include "world/FacilityManager.h"

namespace ougon {

FacilityManager::~FacilityManager() {
    if (instance == this) instance = nullptr;
}

void FacilityManager::init() {}

}  // namespace ougon
