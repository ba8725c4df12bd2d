// The reward for the time away: gold per second for up to three hours, what running skills made
// meanwhile, and a video that pays the reported amount once more.
#include <algorithm>
#include <chrono>
#include <climits>
#include <string>

#include "base/Clock.h"
#include "core/Common.h"
#include "core/Const.h"
#include "core/GameData.h"
#include "core/Skills.h"
#include "data/UserData.h"
#include "game/GameManager.h"
#include "screens/CanvasController.h"
#include "screens/MenuController.h"
#include "services/Ad.h"
#include "services/DialogManager.h"
#include "services/VideoReward.h"
#include "text/Texts.h"

namespace ougon {

namespace {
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
        SkillData& record = UserData::skill_data[type];
        const Skill& skill = Skills::of(type);
        if (record.reset_time > 0) record.reset_time = std::max(0, record.reset_time - secs);
        if (record.do_time > 0) {
            const int before = record.do_time;
            record.do_time = std::max(0, before - secs);
            const int elapsed = before - record.do_time;
            // The automatic taps are paid at once and stay out of the reported (doublable) amount.
            UserData::gold += UserData::tap_gold * elapsed * skill.auto_taps_per_second;
            bonus += UserData::second_gold * elapsed * (skill.second_gold_factor - 1);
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
    // Nothing to double (a return already paid) and nothing to tell: straight back to play.
    VideoReward::settle("復帰", result, _get_gold != 0, TextId::VideoFailedReturn, [this] {
        UserData::gold += _get_gold;
        return Texts::format(TextId::ReturnRewardDoubled, {goldText(_get_gold)});
    });
    _get_gold = 0;
}

}  // namespace ougon
