/*
 * Plays a timed fade on its own node, chosen once at start by the active scene's name. What
 * follows hangs on the sequence's completion callback, so the scene change or the hand-over to the
 * title waits until the last tween or pause has run.
 */
#include "game/FeedController.h"

#include "core/GameData.h"
#include "data/UserData.h"
#include "game/InitManager.h"
#include "platform/SceneManager.h"
#include "platform/Tween.h"
#include "services/DialogManager.h"

namespace ougon {

void FeedController::onStart() {
    if (SceneManager::instance().activeSceneName() == "LogoScene") {
        feedLogo();
    } else {
        feedScene();
    }
}

void FeedController::feedLogo() {
    Node* panel = &node();
    auto seq = tween::sequence();
    seq->append(tween::fade(panel, 0.f, 1.f))
        ->appendInterval(2.f)
        ->append(tween::fade(panel, 1.f, 1.f));
    seq->setLink(panel)->onComplete([] {
        // A start-up problem the player has to read first holds the logo scene.
        InitManager::whenStartupCleared([] {
            // GameManager adds one to play_time per second of play, so 0 leads to the opening and
            // 1 or more to the game.
            SceneManager::instance().loadScene(UserData::play_time != 0 ? "GameScene" : "OpeningScene");
        });
    });
}

void FeedController::feedScene() {
    Node* panel = &node();
    auto seq = tween::sequence();
    seq->append(tween::fade(panel, 0.f, 1.f))->appendInterval(1.f);
    seq->setLink(panel)->onComplete([panel] {
        DialogManager::finishMove(SCENE::LOGO, SCENE::TITLE);
        panel->setActive(false);
    });
}

}  // namespace ougon
