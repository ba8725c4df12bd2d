#pragma once
// The modal dialogs (a plain message, the return reward, a treasure chest) and the rewarded videos
// they offer; they arrive with the dialogs.

#include "platform/Controller.h"

namespace ougon {

class DialogManager : public Controller {
public:
    static inline DialogManager* instance = nullptr;
    DialogManager() { instance = this; }
    ~DialogManager() override;

    void init();
};

}  // namespace ougon
