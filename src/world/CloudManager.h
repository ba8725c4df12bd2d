#pragma once
// Spawns the clouds that drift across the sky in two layers, with the wind.

#include "platform/Controller.h"

namespace ougon {

class CloudManager : public Controller {
public:
    static inline CloudManager* instance = nullptr;
    CloudManager() { instance = this; }
    ~CloudManager() override;

    void init();
    // Every frame, in every game state.
    void update();
};

}  // namespace ougon
