#include "world/TreasureController.h"

#include <memory>
#include <string>

#include "base/DevLog.h"
#include "base/Random.h"
#include "core/Common.h"
#include "core/Const.h"
#include "core/GameData.h"
#include "data/UserData.h"
#include "platform/Node.h"
#include "platform/NodeLookup.h"
#include "services/Ad.h"
#include "services/DialogManager.h"
#include "text/Texts.h"

namespace ougon {

void TreasureController::onCreated() {
    need(node().button, node(), "button").addListener([this] { getTreasure(); });
}

void TreasureController::getTreasure() {
    // A list or a dialog may leave the chest in view; it opens only during play.
    if (GameData::scene != SCENE::GAME) return;
    _get_gold = UserData::tap_gold * Const::TREASURE_ADD_GOLD_RATIO;
    std::weak_ptr<void> alive = node().aliveToken();
    DialogManager::instance->openDialog(DIALOG_TYPE::TREASURE, Texts::get(TextId::TreasureFound), [this, alive](AdResult result) {
        if (!alive.expired()) callbackTreasure(result);
    });
}

void TreasureController::callbackTreasure(AdResult result) {
    DevLog::info("宝箱 コールバック");
    if (_get_gold == 0) {
        // Nothing pending: the chest stays, and play goes on.
        DialogManager::returnToGame();
        return;
    }
    const bool watched = Ad::watchedToEnd("宝箱", result);
    if (watched) {
        UserData::gold += _get_gold;
        UserData::treasure_count += 1;
    }
    if (result == AdResult::Failed) {
        // The video service let the player down: the chest stays for another try, as when no
        // video could be shown at all.
        _get_gold = 0;
        DialogManager::instance->openDialog(DIALOG_TYPE::NORMAL, Texts::get(TextId::VideoFailedTreasure));
        return;
    }
    const std::string message =
        watched ? Texts::format(TextId::TreasureReward,
                                {Common::getReadableString(_get_gold / Const::CALC_GOLD_COEFFICIENT)})
                : Texts::get(TextId::VideoNotWatched);
    DialogManager::instance->openDialog(DIALOG_TYPE::NORMAL, message);

    _get_gold = 0;
    GameData::treasure_conut -= 1;
    UserData::treasure_appear_time = Random::range(Const::TREASURE_APPEAR_TIME_MIN, Const::TREASURE_APPEAR_TIME_MAX);
    node().destroy();
}

}  // namespace ougon
