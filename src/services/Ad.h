#pragma once
// The one place that asks the rewarded-video service to show a video: the dialogs' YES buttons and
// the skill reset go through it.

#include <functional>

#include "platform/Ads.h"

namespace ougon {

// Receives how a showing ended; may be empty.
using AdCallback = std::function<void(AdResult)>;

class Ad {
public:
    static constexpr const char* PLACEMENT = "rewardedVideo";

    // Shows a video when one is ready, initialising the service once more if the first check
    // finds none. True when a video is showing (`ad_callback` will get its result), false when
    // none could be shown (the callback is never called).
    static bool playAd(AdCallback ad_callback = {});
};

}  // namespace ougon
