#pragma once
// The sun over the field: a random face and a ring that turns with the wind.

#include "platform/Controller.h"

namespace ougon {

class SunController : public Controller {
public:
    static inline SunController* instance = nullptr;
    SunController() { instance = this; }
    ~SunController() override;

    void init();
};

}  // namespace ougon
