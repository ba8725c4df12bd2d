#pragma once
// The options screen. Volumes, links and the development buttons arrive with the options; for now
// the close button closes the screen.

#include "platform/Controller.h"

namespace ougon {

class OptionController : public Controller {
public:
    static inline OptionController* instance = nullptr;
    OptionController() { instance = this; }
    ~OptionController() override;

    void init();
};

}  // namespace ougon
