// The reward for the time away: gold per second for up to three hours, what running skills made
// meanwhile, and a video that pays the reported amount once more.
#include <algorithm>
#include <chrono>
#include <climits>
#include <string>

#include "base/Clock.h"
#include "base/DevLog.h"
#include "core/Common.h"
#include "core/Const.h"
#include "core/GameData.h"
#include "data/UserData.h"
#include "game/GameManager.h"
#include "screens/CanvasController.h"
#include "screens/MenuController.h"
#include "services/Ad.h"
#include "services/DialogManager.h"
#include "text/Texts.h"

namespace ougon {

namespace {
constexpr int kAutoTapsPerSecond = 10;

// Seconds since `since`. A clock set back makes it negative: that counts as no time away, so
// nothing is paid and no timer runs backwards.
double secondsAway(Clock::TimePoint since) {
    const double away = std::chrono::duration<double>(Clock::now() - since).count();
    return std::max(0.0, away);
}

int wholeSeconds(double seconds) { return static_cast<int>(std::min(seconds, double(INT_MAX))); }

std::string goldText(const BigInt& amount) {
    return Common::getReadableString(amount / Const::CALC_GOLD_COEFFICIENT);
}
}  // namespace

void GameManager::checkReturnGame() { checkReturnGame(awayStart()); }

void GameManager::checkReturnGame(Clock::TimePoint since) {
    BigInt bonus;
    const double away = secondsAway(since);
    const int secs = wholeSeconds(away);
    // Paid for from here on: a second check before the next save (the title closing right after
    // a return during its exit) must not pay the same time again. end_date stays the last save's
    // time, which the cloud copy sends.
    _paid_until = Clock::now();

    for (SKILL_TYPE type : values<SKILL_TYPE>()) {
        SkillData& skill = UserData::skill_data[type];
        if (skill.reset_time > 0) skill.reset_time = std::max(0, skill.reset_time - secs);
        if (skill.do_time > 0) {
            const int before = skill.do_time;
            skill.do_time = std::max(0, before - secs);
            const int elapsed = before - skill.do_time;
            // The automatic taps are paid at once and stay out of the reported (doublable) amount.
            if (type == SKILL_TYPE::SKILL1) UserData::gold += UserData::tap_gold * elapsed * kAutoTapsPerSecond;
            if (type == SKILL_TYPE::SKILL2) bonus += UserData::second_gold * elapsed;
        }
        MenuController::instance->updateSkillButton(type);
    }

    const int capped = wholeSeconds(std::min(away, double(Const::RETURN_GAME_TIME_MAX)));
    if (away >= Const::RETURN_GAME_TIME_MIN) {
        if (GameData::scene == SCENE::MENU) CanvasController::instance->closeMenuList(GameData::menu_type);
        if (GameData::scene == SCENE::DIALOG) DialogManager::instance->closeDialog(GameData::dialog_type, BUTTON_TYPE::NO);
        const BigInt amount = bonus + UserData::second_gold * capped;
        UserData::gold += amount;
        DialogManager::instance->openDialog(
            DIALOG_TYPE::RETURN,
            Texts::format(TextId::ReturnReward, {goldText(amount)}),
            [](AdResult result) {
                if (instance) instance->callbackReturnGame(result);
            });
        _get_gold = amount;
    } else {
        UserData::gold += bonus;
    }

    UserData::treasure_appear_time -= float(capped);
    RewardedVideo::initialize(Const::ADS_GAME_ID_ANDROID);
}

void GameManager::callbackReturnGame(AdResult result) {
    DevLog::info("復帰 コールバック");
    if (_get_gold == 0) {
        // Nothing to double and nothing to tell: straight back to play.
        DialogManager::returnToGame();
        return;
    }
    const bool watched = Ad::watchedToEnd("復帰", result);
    if (watched) UserData::gold += _get_gold;
    DialogManager::instance->openDialog(
        DIALOG_TYPE::NORMAL,
        watched                      ? Texts::format(TextId::ReturnRewardDoubled, {goldText(_get_gold)})
        : result == AdResult::Failed ? Texts::get(TextId::VideoFailedReturn)
                                     : Texts::get(TextId::VideoNotWatched));
    _get_gold = 0;
}

}  // namespace ougon
