#pragma once
// Puts a treasure chest on the field every now and then during play.

#include "platform/Controller.h"

namespace ougon {

class TreasureManager : public Controller {
public:
    static inline TreasureManager* instance = nullptr;
    TreasureManager() { instance = this; }
    ~TreasureManager() override;

    void init();
    // Every frame of play (game state GAME).
    void update();
};

}  // namespace ougon
