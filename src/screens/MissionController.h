#pragma once
// The mission list. Its rows and rewards arrive with the missions; for now the close button closes
// the list.

#include "platform/Controller.h"

namespace ougon {

class MissionController : public Controller {
public:
    static inline MissionController* instance = nullptr;
    MissionController() { instance = this; }
    ~MissionController() override;

    void init();
    void updateNode();
};

}  // namespace ougon
