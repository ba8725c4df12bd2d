/*
 * Clears the shared pointer on destruction, unless another manager has replaced it.
 */
#include "screens/DialogManager.h"

namespace ougon {

DialogManager::~DialogManager() {
    if (instance == this) instance = nullptr;
}

void DialogManager::init() {}

}  // namespace ougon
