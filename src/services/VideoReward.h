#pragma once
// The end of a rewarded video offered for a reward (the return's doubling, a treasure chest), one
// flow for every reward: with nothing owed, back to play and nothing told; otherwise the outcome
// logged, the reward paid when the video ran to the end, and a dialog that says what came of it.

#include <functional>
#include <string>
#include <string_view>

#include "platform/Ads.h"
#include "text/TextId.h"

namespace ougon {

class VideoReward {
public:
    enum class Outcome { NothingOwed, Paid, NotWatched, Failed };

    // `reward` names it in the log; `pay` pays it and gives the dialog's message; `failed` is
    // the message when the video service failed.
    static Outcome settle(std::string_view reward, AdResult result, bool owed, TextId failed,
                          const std::function<std::string()>& pay);
};

}  // namespace ougon
