#pragma once
// The one place that asks the rewarded-video service to show a video and reads how it ended: the
// dialogs' YES buttons and the skill reset go through it.

#include <functional>
#include <string_view>

#include "platform/Ads.h"

namespace ougon {

// Receives how a showing ended; may be empty.
using AdCallback = std::function<void(AdResult)>;

class Ad {
public:
    static constexpr const char* PLACEMENT = "rewardedVideo";

    // Shows a video when one is ready, initialising the service once more if the first check
    // finds none. True when a video is showing (`ad_callback` will get its result), false when
    // none could be shown (a toast tells the player; the callback is never called).
    static bool playAd(AdCallback ad_callback = {});
    // How the showing for `reward` ended, logged under its name ("<reward> 再生完了", "...
    // スキップしたよ", "... なんかエラー"); true when the video ran to the end and the reward is due.
    static bool watchedToEnd(std::string_view reward, AdResult result);
};

}  // namespace ougon
