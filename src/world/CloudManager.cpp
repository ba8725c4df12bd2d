#include "world/CloudManager.h"

namespace ougon {

CloudManager::~CloudManager() {
    if (instance == this) instance = nullptr;
}

void CloudManager::init() {}

void CloudManager::update() {}

}  // namespace ougon
