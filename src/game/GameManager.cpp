#include "game/GameManager.h"

#include <string>
#include <utility>

#include "base/Clock.h"
#include "base/DevLog.h"
#include "core/Const.h"
#include "core/GameData.h"
#include "core/Log.h"
#include "core/Skills.h"
#include "data/DataBase.h"
#include "data/TransferService.h"
#include "data/SaveData.h"
#include "data/UserData.h"
#include "game/InitManager.h"
#include "platform/FrameTime.h"
#include "platform/NodeLookup.h"
#include "platform/SceneManager.h"
#include "platform/System.h"
#include "screens/CanvasController.h"
#include "screens/TitleController.h"
#include "services/BgmManager.h"
#include "services/InputManager.h"
#include "services/SeManager.h"
#include "world/CameraController.h"
#include "world/CloudManager.h"
#include "world/FacilityManager.h"
#include "world/SunController.h"
#include "world/TreasureManager.h"

namespace ougon {

namespace {
// Without the master tables the record was never loaded, and writing it would replace the
// player's progress with an empty one. (The store itself reports a save that fails.)
void saveUserData() {
    if (!InitManager::startupBlocked()) UserData::save();
}
// The save every third second of play: the disk work is done off the frame.
void saveUserDataInBackground() {
    if (!InitManager::startupBlocked()) UserData::saveInBackground();
}
}  // namespace

void GameManager::onStart() {
    if (!GameData::init_start_flag) InitManager::initializeApplication();
    if (InitManager::startupBlocked()) {
        // Without the master tables nothing here can run; the logo scene tells the player why.
        SceneManager::instance().loadScene("LogoScene");
        return;
    }
    initControllers();
    GameData::init_end_flag = true;

    const Vec2 screen = System::screenSize();
    Log::setDebugLog("画面サイズ", std::to_string(static_cast<int>(screen.x)) + " x " +
                                       std::to_string(static_cast<int>(screen.y)));
    Log::setDebugLog("風向き", name(GameData::wind_direction));
    Log::setDebugLog("シーン", name(GameData::scene));
    Log::setDebugLog("入力", "None");
}

void GameManager::initControllers() {
    BgmManager::instance->init();
    SeManager::instance->init();
    CameraController::instance->init();
    CanvasController::instance->init();
    TitleController::instance->on_closed = [this] { titleClosed(); };
    SunController::instance->init();
    CloudManager::instance->init();
    FacilityManager::instance->init();
    TreasureManager::instance->init();
    _safe_area = &childAt(CanvasController::instance->node(), Const::CANVAS_ROOT_PATH);
}

void GameManager::onFrame() {
    // Before the controllers of the screens: the transfer panel shows what came in this frame.
    TransferService::update();
    if (GameData::init_end_flag) step();
}

void GameManager::step() {
    const float dt = Time::deltaTime();
    seeClock();
    SaveData::CollectBackgroundSave();
    _save_notice.update(*_safe_area, SaveData::LastSave());
    InputPhase phase = InputPhase::None;

    if (GameData::scene == SCENE::GAME) {
        phase = InputManager::GetPhase();
        if (phase != InputPhase::None && !InputManager::isTapOverUiObject()) {
            if (phase == InputPhase::Moved) {
                CameraController::instance->update();
            } else if (phase == InputPhase::Began) {
                UserData::addGold(GOLD_TYPE::TAP);
                CanvasController::instance->addGold(GOLD_TYPE::TAP, false);
                UserData::tap_count += 1;
            }
        }
        TreasureManager::instance->update();
    }

    if (GameData::scene > SCENE::TITLE) {
        if (const int auto_taps = Skills::autoTapsPerSecond(UserData::skill_data); auto_taps > 0) {
            // Every tap due is made, however long the frame: the count per second does not
            // depend on the frame rate.
            _auto_tap_second -= dt;
            while (_auto_tap_second <= 0.f) {
                _auto_tap_second += 1.f / float(auto_taps);
                UserData::addGold(GOLD_TYPE::TAP);
                CanvasController::instance->addGold(GOLD_TYPE::TAP, true);
            }
        }

        _time_second -= dt;
        if (_time_second <= 0.f) {
            _time_second += 1.0f;
            Skills::countDownEffects(UserData::skill_data, false);
            UserData::addGold(GOLD_TYPE::SECOND);
            CanvasController::instance->addGold(GOLD_TYPE::SECOND, false);
            UserData::play_time += 1;
            if (UserData::play_time % Const::SAVE_INTERVAL == 0) saveUserDataInBackground();
            Skills::countDownEffects(UserData::skill_data, true);
        }

        UserData::updateMission();
    }

    CanvasController::instance->update();
    CloudManager::instance->update();
    writeFrameDebugLog(phase);
}

void GameManager::writeFrameDebugLog(InputPhase phase) const {
    if (!Const::DEBUG) return;
    Log::setDebugLog("シーン", name(GameData::scene));
    Log::setDebugLog("入力", name(phase));
    Log::setDebugLog("ゴールド", UserData::gold.toString());
    Log::setDebugLog("タップゴールド", UserData::tap_gold.toString());
    Log::setDebugLog("秒ゴールド", UserData::second_gold.toString());
    Log::setDebugLog("ゲームスピード", std::to_string(GameData::game_speed) + "倍");
    Log::setDebugLog("プレイ時間", std::to_string(UserData::play_time));
    Log::setDebugLog("タップ回数", std::to_string(UserData::tap_count));
    Log::setDebugLog("宝箱回数", std::to_string(UserData::treasure_count));
}

void GameManager::onBackground() {
    seeClock();
    saveUserData();
}

void GameManager::onForeground() {
    if (!GameData::init_end_flag) return;
    // Before play (the feed panel fading in, the title) the title pays the time away as it closes.
    // A return while the field still fades in is paid by the title too, from where it began: the
    // title's own exit may save (and so move end_date) before it closes.
    if (GameData::scene == SCENE::LOGO) {
        // From the trip to the background: its save may have been skipped (nothing had changed).
        if (!_away_before_title) _away_before_title = tripStart();
    } else if (GameData::scene != SCENE::TITLE) {
        checkReturnGame(tripStart());
    }
}

void GameManager::titleClosed() {
    if (const auto since = std::exchange(_away_before_title, std::nullopt)) {
        checkReturnGame(*since);
    } else if (UserData::play_time > 5) {
        checkReturnGame();
    }
}

void GameManager::sendBackup() {
    // A record that was never loaded is not copied: it would make an empty node under a new key
    // each time.
    if (InitManager::startupBlocked() || !GameData::init_start_flag) return;
    DataBase::save();
    DataBase::waitForPending(DataBase::QUIT_WAIT);
}

void GameManager::onQuit() {
    DevLog::info("アプリ終了");
    // The cloud copy goes first, and the local record waits for it a little: it keeps the cloud
    // key that this save may have made.
    sendBackup();
    saveUserData();
    if (SaveData::LastSaveFailed()) {
        const SaveWriteReport& last = SaveData::LastSave();
        DevLog::error("セーブできないまま終了します: " + SaveFailureNotice::message(last.cause) + ": " + last.error);
    }
    DataBase::shutdown();
}

}  // namespace ougon
