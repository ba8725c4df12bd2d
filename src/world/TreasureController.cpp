#include "world/TreasureController.h"

#include <memory>
#include <string>

#include "core/Common.h"
#include "core/Const.h"
#include "core/GameData.h"
#include "core/TreasureWait.h"
#include "data/UserData.h"
#include "platform/Node.h"
#include "platform/NodeLookup.h"
#include "services/Ad.h"
#include "services/DialogManager.h"
#include "services/VideoReward.h"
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
    // Nothing pending (NothingOwed): the chest stays, and play goes on.
    const auto outcome = VideoReward::settle("宝箱", result, _get_gold != 0, TextId::VideoFailedTreasure, [this] {
        UserData::gold += _get_gold;
        UserData::treasure_count += 1;
        return Texts::format(TextId::TreasureReward, {Common::getReadableString(_get_gold / Const::CALC_GOLD_COEFFICIENT)});
    });
    if (outcome == VideoReward::Outcome::NothingOwed) return;
    _get_gold = 0;
    // The video service let the player down: the chest stays for another try, as when no video
    // could be shown at all.
    if (outcome == VideoReward::Outcome::Failed) return;
    GameData::treasure_conut -= 1;
    UserData::treasure_appear_time = TreasureWait::draw();
    node().destroy();
}

}  // namespace ougon
