// The skill buttons of the menu bar: using a skill, and the outcome of the skill reset's video.
// (The buttons' look and the recharge countdown are in MenuController.cpp.)
#include "base/DevLog.h"
#include "core/Skills.h"
#include "data/UserData.h"
#include "screens/MenuController.h"
#include "services/Ad.h"
#include "services/SeManager.h"
#include "services/ToastController.h"
#include "text/Texts.h"

namespace ougon {

// Both refusals come before the sound and the count, so a tap on a recharging skill, or a reset
// with nothing to reset, leaves the record unchanged.
void MenuController::doSkill(SKILL_TYPE skill_type) {
    const Skill& skill = Skills::of(skill_type);
    SkillData& record = UserData::skill_data[skill_type];
    if (record.reset_time > 0) return;
    if (skill.resets_others && !Skills::anythingToReset(UserData::skill_data)) {
        if (ToastController::instance) ToastController::instance->show(Texts::get(TextId::NothingToReset));
        return;
    }

    SeManager::instance->playSe(SE::SE9);
    // Counts the accepted tap, before a video's outcome is known.
    record.count += 1;
    if (skill.video) {
        // The result arrives through a callback, which looks the controller up by `instance` again
        // instead of holding `this`, as the controller may be gone by then. The effect waits for
        // callbackSkill().
        const bool shown = Ad::playAd([skill_type](AdResult result) {
            if (instance) instance->callbackSkill(skill_type, result);
        });
        if (!shown) DevLog::info("ADerror");
        return;
    }
    DevLog::info(name(skill_type));
    applySkill(skill_type);
}

// For skills with a video only: a null name could not be made into a string here.
void MenuController::callbackSkill(SKILL_TYPE skill_type, AdResult result) {
    const char* video = Skills::of(skill_type).video;
    DevLog::info(std::string(video) + " コールバック");
    if (!Ad::watchedToEnd(video, result)) return;
    applySkill(skill_type);
}

void MenuController::applySkill(SKILL_TYPE skill_type) {
    if (Skills::of(skill_type).resets_others) {
        Skills::resetOthers(UserData::skill_data);
    } else {
        Skills::use(skill_type, UserData::skill_data[skill_type]);
    }
    // Refreshes all the buttons, since a reset changes the times of skills other than the one
    // tapped.
    for (SKILL_TYPE type : values<SKILL_TYPE>()) updateSkillButton(type);
}

}  // namespace ougon
