#pragma once
// One treasure chest on the field. A tap on it offers a rewarded video; watched to the end, it pays
// 10000 times the gold per tap. Whatever the video's result, the chest then goes.

#include "core/BigInt.h"
#include "platform/Ads.h"
#include "platform/Controller.h"

namespace ougon {

class TreasureController : public Controller {
public:
    // Binds the chest's own tap (its button) to getTreasure.
    void onCreated() override;
    // Prices the reward from the gold per tap of this moment and opens the treasure dialog.
    void getTreasure();
    // The video's result: pays when finished, tells the player, removes the chest.
    void callbackTreasure(AdResult result);

private:
    BigInt _get_gold;  // the reward offered, internal units; 0 when none is pending
};

}  // namespace ougon
