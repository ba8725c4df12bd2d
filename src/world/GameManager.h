#pragma once
// Drives the game scene: initialises every controller in order on its first frame, then runs the
// game step once per frame (taps, automatic taps, the one-second tick with its saves, missions,
// the HUD and the sky). Saves when the app goes to the background and at quit.

#include "core/BigInt.h"
#include "core/Enums.h"
#include "platform/Ads.h"
#include "platform/Controller.h"

namespace ougon {

class GameManager : public Controller {
public:
    static inline GameManager* instance = nullptr;
    GameManager() { instance = this; }
    ~GameManager() override;

    void onStart() override;
    void onFrame() override;
    void onBackground() override;
    void onForeground() override;
    void onQuit() override;

    // The player's record to the cloud database, as the game sends it when it ends; a web page
    // sends it when it goes hidden, the way a phone's browser ends it. Nothing before the record
    // has been loaded.
    static void sendCloudCopy();

    // The reward for the time away (ReturnReward.cpp): pays it, runs the skill and chest timers
    // down, and from a minute away opens the dialog that offers to double it with a video.
    void checkReturnGame();
    // The result of that video: a finished one pays the amount again.
    void callbackReturnGame(AdResult result);

private:
    void initControllers();
    void step();
    void writeFrameDebugLog(InputPhase phase) const;

    float _auto_tap_second = 0.1f;
    float _time_second = 1.0f;
    BigInt _get_gold;  // the last return reward, while a video can still double it
};

}  // namespace ougon
