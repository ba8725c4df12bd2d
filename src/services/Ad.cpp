#include "services/Ad.h"

#include <string>

#include "base/DevLog.h"
#include "core/Const.h"
#include "services/ToastController.h"
#include "text/Texts.h"

namespace ougon {

namespace {
bool showIfReady(const AdCallback& ad_callback) {
    if (!RewardedVideo::isReady(Ad::PLACEMENT)) return false;
    return RewardedVideo::show(
        Ad::PLACEMENT,
        [callback = ad_callback](AdResult result) {
            if (callback) callback(result);
        },
        {Texts::get(TextId::VideoTitle), Texts::get(TextId::VideoSkip), Texts::get(TextId::VideoSecondsLeft)});
}
}  // namespace

bool Ad::playAd(AdCallback ad_callback) {
    if (showIfReady(ad_callback)) return true;
    // A service that lost its initialisation gets it back, and is asked once more at once.
    RewardedVideo::initialize(Const::ADS_GAME_ID_ANDROID);
    if (showIfReady(ad_callback)) return true;
    // The button that asked did nothing: the player is told why.
    if (ToastController::instance) ToastController::instance->show(Texts::get(TextId::NoVideo));
    return false;
}

bool Ad::watchedToEnd(std::string_view reward, AdResult result) {
    const std::string name(reward);
    switch (result) {
        case AdResult::Finished: DevLog::info(name + " 再生完了"); return true;
        case AdResult::Skipped: DevLog::info(name + " スキップしたよ"); return false;
        case AdResult::Failed: DevLog::error(name + " なんかエラー"); return false;
    }
    return false;
}

}  // namespace ougon
