#pragma once
// Puts a treasure chest on the field every 90 to 180 seconds of play, one at a time.

#include <string>

#include "platform/Controller.h"
#include "platform/SingleInstance.h"

namespace ougon {

class TreasureManager : public Controller, public SingleInstance<TreasureManager> {
public:
    // Loads the chest template.
    void init();
    // Every frame of play (game state GAME): the wait for the next chest runs down; when it is
    // over, a chest comes unless one is still on the field, and a new wait begins.
    void update();

private:
    std::string _treasure_prefab;
};

}  // namespace ougon
