#include "app/GameRun.h"

#include "data/DataBase.h"
#include "data/TransferService.h"
#include "platform/Ads.h"
#include "platform/EventSystem.h"
#include "platform/FrameTime.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/Tween.h"

namespace ougon {

GameRun::GameRun(std::function<void(bool)> on_pause) : on_pause_(std::move(on_pause)) {}

void GameRun::frame(double dt) {
    const float step = float(dt);
    Time::beginFrame(step);
    pointer_.beginFrame();
    SceneManager& scenes = SceneManager::instance();
    EventSystem::process();
    scenes.startPending();
    scenes.updateAll();
    TweenManager::instance().update(step);
    RewardedVideo::update(step);
    scenes.endFrame();
}

FrameActivity GameRun::activity(bool focused) const {
    const PointerState& p = Input::pointer();
    const bool input = p.held || p.went_down || p.went_up || p.wheel != 0.f || pointer_.actionPending();
    return {input, TweenManager::instance().anyWatched(), focused};
}

bool GameRun::toBackground() {
    if (background_ || quit_) return false;
    // Set before the callbacks, so a nested call from one of them returns false.
    background_ = true;
    // A press in progress is lost: it does not end in a click when the app comes back.
    pointer_.reset();
    EventSystem::reset();
    if (on_pause_) on_pause_(true);
    SceneManager::instance().broadcastBackground();
    return true;
}

bool GameRun::toForeground() {
    if (!background_ || quit_) return false;
    background_ = false;
    if (on_pause_) on_pause_(false);
    SceneManager::instance().broadcastForeground();
    return true;
}

void GameRun::quit() {
    if (quit_) return;
    quit_ = true;
    SceneManager::instance().broadcastQuit();
    // From any screen (the logo, a notice, the opening have no game loop to do it): the backup's
    // worker is stopped and joined before the program goes on to its end, and so is the transfer's.
    DataBase::shutdown();
    TransferService::shutdown();
}

}  // namespace ougon
