#include "app/GameControllers.h"

namespace ougon {

void registerGameControllers() {}

}  // namespace ougon
