#pragma once
// Places the owned facilities (people, animals, bases) on the field.

#include "platform/Controller.h"

namespace ougon {

class FacilityManager : public Controller {
public:
    static inline FacilityManager* instance = nullptr;
    FacilityManager() { instance = this; }
    ~FacilityManager() override;

    void init();
};

}  // namespace ougon
