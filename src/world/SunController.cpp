#include "world/SunController.h"

namespace ougon {

SunController::~SunController() {
    if (instance == this) instance = nullptr;
}

void SunController::init() {}

}  // namespace ougon
