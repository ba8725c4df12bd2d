/*
 * Brings the application up in a fixed order and holds the next step back until the player has
 * acknowledged any start-up message. initializeApplication() fills the static state, showNotice()
 * puts the message on the panel, and whenStartupCleared() runs the next step, keeps it for the OK
 * button or drops it. Because the state is static, GameManager can still ask about it in the game
 * scene.
 */
#include "game/InitManager.h"

#include <exception>
#include <utility>

#include "base/AppConfig.h"
#include "base/DevLog.h"
#include "core/Const.h"
#include "core/GameData.h"
#include "data/DataBase.h"
#include "data/Mst.h"
#include "data/SaveData.h"
#include "data/UserData.h"
#include "platform/Ads.h"
#include "platform/Node.h"
#include "platform/NodeLookup.h"
#include "platform/SceneManager.h"
#include "platform/Tween.h"
#include "text/Texts.h"

namespace ougon {

namespace {
// What the player needs to know about the save file the store found; "" when it loaded normally.
std::string saveNotice() {
    const SaveLoadReport& report = SaveData::LoadReport();
    if (!report.needsNotice()) return {};
    // A restored backup takes precedence over blocked saving, so that text is chosen even when
    // both hold.
    std::string notice = Texts::get(report.state == SaveLoadState::RestoredBackup ? TextId::SaveRestoredBackup
                                    : report.saving_blocked                       ? TextId::SaveStartedEmptyBlocked
                                                                                  : TextId::SaveStartedEmpty);
    if (!report.kept_aside.empty()) notice += "\n\n" + Texts::get(TextId::SaveKeptAside);
    return notice;
}
}  // namespace

void InitManager::onCreated() {
    initializeApplication();
    if (!_notice.empty()) showNotice();
}

void InitManager::initializeApplication() {
    DevLog::info("アプリ全体の初期化");
    Const::DEBUG = AppConfig::get().app_identifier.find("dev") != std::string::npos;
    DevLog::info(Const::DEBUG ? "開発モード" : "本番モード");
    DataBase::init();
    RewardedVideo::initialize(Const::ADS_GAME_ID_ANDROID);
    TweenManager::instance().default_ease = Ease::Linear;

    // The state is static and initialisation can run again, so a message or a waiting step from an
    // earlier run is cleared first.
    _notice.clear();
    _blocked = false;
    _acknowledged = true;
    _after_notice = nullptr;

    bool masters_ok = true;
    try {
        Mst::init();
    } catch (const std::exception& e) {
        DevLog::error(std::string("マスターデータを読み込めません: ") + e.what());
        masters_ok = false;
    }
    GameData::init();
    // Without the master tables the record cannot be built; it stays unloaded and is never saved,
    // and the notice is in the default language.
    if (masters_ok) UserData::init();
    // The language comes from the loaded record, and it is set before the message texts are
    // fetched below.
    SceneManager::instance().changeLanguage(masters_ok ? UserData::language : Language::Japanese);
    if (masters_ok) {
        _notice = saveNotice();
        if (!AppConfig::get().data_dir_locked)
            _notice += (_notice.empty() ? "" : "\n\n") + Texts::get(TextId::FolderNotLocked);
        _acknowledged = _notice.empty();
    } else {
        _notice = Texts::get(TextId::BrokenMasters);
        _blocked = true;
    }
    // Set even when the tables are broken, so GameManager::onStart() goes straight to its blocked
    // check without initialising again.
    GameData::init_start_flag = true;
}

void InitManager::whenStartupCleared(std::function<void()> next) {
    // Tested first because _acknowledged is still true when the tables are broken.
    if (_blocked) return;
    if (_acknowledged) {
        next();
    } else {
        // Only one step can wait; a later call replaces it.
        _after_notice = std::move(next);
    }
}

void InitManager::showNotice() {
    Node& panel = childAt(node(), "Notice");
    Node& message = childAt(panel, "Message");
    need(message.label, message, "label").text = _notice;
    Node& ok = childAt(panel, "OkButton");
    // While the game is blocked the button is hidden, which leaves no way past the message.
    ok.setActive(!_blocked);
    need(ok.button, ok, "button").addListener([this] { acknowledgeNotice(); });
    panel.setActive(true);
}

void InitManager::acknowledgeNotice() {
    childAt(node(), "Notice").setActive(false);
    _acknowledged = true;
    // The step is taken out before it runs, so it cannot run twice, and a step it registers in
    // turn is not lost.
    if (auto next = std::exchange(_after_notice, nullptr)) next();
}

}  // namespace ougon
