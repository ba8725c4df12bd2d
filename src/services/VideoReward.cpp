/*
 * Settles a finished video by one of four outcomes, each of which either returns to the game or
 * opens a plain dialog.
 */
#include "services/VideoReward.h"

#include "base/DevLog.h"
#include "services/Ad.h"
#include "services/DialogManager.h"
#include "text/Texts.h"

namespace ougon {

VideoReward::Outcome VideoReward::settle(std::string_view reward, AdResult result, bool owed, TextId failed,
                                         const std::function<std::string()>& pay) {
    DevLog::info(std::string(reward) + " コールバック");
    if (!owed) {
        DialogManager::returnToGame();
        return Outcome::NothingOwed;
    }
    if (Ad::watchedToEnd(reward, result)) {
        // pay() runs here alone, before the dialog opens, so a skipped, failed or unowed video
        // never pays.
        DialogManager::instance->openDialog(DIALOG_TYPE::NORMAL, pay());
        return Outcome::Paid;
    }
    // Only a service failure gets the reward's own message; a skipped video gets the common one.
    const bool service_failed = result == AdResult::Failed;
    DialogManager::instance->openDialog(DIALOG_TYPE::NORMAL,
                                        Texts::get(service_failed ? failed : TextId::VideoNotWatched));
    return service_failed ? Outcome::Failed : Outcome::NotWatched;
}

}  // namespace ougon
