// The skill buttons of the menu bar: using a skill, and the outcome of the skill reset's video.
// (The buttons' look and the recharge countdown are in MenuController.cpp.)
#include "base/DevLog.h"
#include "core/Const.h"
#include "data/UserData.h"
#include "screens/MenuController.h"
#include "services/Ad.h"
#include "services/SeManager.h"
#include "services/ToastController.h"
#include "text/Texts.h"

namespace ougon {

void MenuController::doSkill(SKILL_TYPE skill_type) {
    SkillData& skill = UserData::skill_data[skill_type];
    if (skill.reset_time > 0) return;
    if (skill_type == SKILL_TYPE::SKILL3 &&
        UserData::skill_data[SKILL_TYPE::SKILL1].reset_time + UserData::skill_data[SKILL_TYPE::SKILL2].reset_time <= 0) {
        if (ToastController::instance) ToastController::instance->show(Texts::get(TextId::NothingToReset));
        return;
    }

    SeManager::instance->playSe(SE::SE9);
    skill.count += 1;
    if (skill_type == SKILL_TYPE::SKILL3) {
        const bool shown = Ad::playAd([](AdResult result) {
            if (instance) instance->callbackSkillReset(result);
        });
        if (!shown) DevLog::info("ADerror");
        return;
    }
    DevLog::info(name(skill_type));
    // Added, not set: after a reset the effect can be used again while it still runs.
    skill.do_time += Const::SKILL_DO_TIME;
    skill.reset_time = Const::SKILL_RESET_TIME;
    updateSkillButton(skill_type);
}

void MenuController::callbackSkillReset(AdResult result) {
    DevLog::info("スキルリセット コールバック");
    if (!Ad::watchedToEnd("スキルリセット", result)) return;
    UserData::skill_data[SKILL_TYPE::SKILL1].reset_time = 0;
    UserData::skill_data[SKILL_TYPE::SKILL2].reset_time = 0;
    UserData::skill_data[SKILL_TYPE::SKILL3].reset_time = Const::SKILL_RESET_RESET_TIME;
    for (SKILL_TYPE type : values<SKILL_TYPE>()) updateSkillButton(type);
}

}  // namespace ougon
