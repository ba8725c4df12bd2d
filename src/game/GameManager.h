#pragma once
// Drives the game scene: initialises every controller in order on its first frame, then runs the
// game step once per frame (taps, automatic taps, the one-second tick with its saves, missions,
// the HUD and the sky). Saves when the app goes to the background and at quit.

#include <algorithm>
#include <optional>

#include "base/Clock.h"
#include "core/BigInt.h"
#include "core/EnumTypes.h"
#include "data/UserData.h"
#include "platform/Ads.h"
#include "platform/Controller.h"
#include "platform/SingleInstance.h"
#include "screens/SaveFailureNotice.h"

namespace ougon {

class GameManager : public Controller, public SingleInstance<GameManager> {
public:
    void onStart() override;
    void onFrame() override;
    void onBackground() override;
    void onForeground() override;
    void onQuit() override;
    void onLanguageChanged() override { _save_notice.relabel(); }

    // The player's record to the cloud database, as the game sends it when it ends; a web page
    // sends it when it goes hidden, the way a phone's browser ends it. Nothing before the record
    // has been loaded.
    static void sendBackup();

    // The reward for the time away (ReturnReward.cpp): pays it, runs the skill and chest timers
    // down, and from a minute away opens the dialog that offers to double it with a video.
    void checkReturnGame();
    // The result of that video: a finished one pays the amount again.
    void callbackReturnGame(AdResult result);

private:
    // The title has closed (its on_closed): it pays the time away once some play was saved, and
    // always when the player came back before it (while the field was still fading in).
    void titleClosed();
    // The time away is counted from the last save, or from the last return paid if later.
    Clock::TimePoint awayStart() const { return std::max(UserData::end_date, _paid_until); }
    // A trip away during this run, also from the latest time this run has seen: a save stamped
    // while the clock was set back pays nothing once the clock is put right.
    Clock::TimePoint tripStart() const { return std::max(awayStart(), _latest_seen); }
    void seeClock() { _latest_seen = std::max(_latest_seen, Clock::now()); }
    void checkReturnGame(Clock::TimePoint since);
    void initControllers();
    void step();
    void writeFrameDebugLog(InputPhase phase) const;

    SaveFailureNotice _save_notice;
    Node* _safe_area = nullptr;  // where the notice shows

    float _auto_tap_second = 0.1f;
    float _time_second = 1.0f;
    BigInt _get_gold;  // the last return reward, while a video can still double it
    // The time away is paid up to here (the last save's time stays in UserData::end_date).
    Clock::TimePoint _paid_until{};
    // Where the time away of a return before the title began, for the title to pay.
    std::optional<Clock::TimePoint> _away_before_title;
    Clock::TimePoint _latest_seen{};  // the latest wall-clock time of this run's frames and trips
};

}  // namespace ougon
