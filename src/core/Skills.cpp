/*
 * Applies the skill table to the player's records. Each rule over the records walks them, looks up
 * every skill's numbers through of() and reads or changes the seconds left; nothing is stored
 * here.
 */
#include "core/Skills.h"

namespace ougon {

const Skill& Skills::of(SKILL_TYPE type) {
    // A type without a row gets the first skill, so the returned reference is always valid.
    for (const Skill& s : ALL)
        if (s.type == type) return s;
    return ALL.front();
}

int Skills::autoTapsPerSecond(const SkillRecords& records) {
    int taps = 0;
    for (const auto& [type, record] : records)
        if (record.do_time > 0) taps += of(type).auto_taps_per_second;
    return taps;
}

int Skills::secondGoldFactor(const SkillRecords& records) {
    int factor = 1;
    for (const auto& [type, record] : records)
        if (record.do_time > 0) factor *= of(type).second_gold_factor;
    return factor;
}

bool Skills::anythingToReset(const SkillRecords& records) {
    int left = 0;
    for (const auto& [type, record] : records)
        if (of(type).covered_by_reset) left += record.reset_time;
    return left > 0;
}

void Skills::use(SKILL_TYPE type, SkillData& record) {
    const Skill& skill = of(type);
    // Added, not set: after a reset the effect can be used again while it still runs.
    record.do_time += skill.effect_seconds;
    record.reset_time = skill.recharge_seconds;
}

void Skills::resetOthers(SkillRecords& records) {
    for (auto& [type, record] : records) {
        const Skill& skill = of(type);
        if (skill.covered_by_reset) record.reset_time = 0;
        if (skill.resets_others) record.reset_time = skill.recharge_seconds;
    }
}

void Skills::countDownEffects(SkillRecords& records, bool second_paid) {
    // SKILL2 (factor 2) loses its second only when second_paid is true, SKILL1 (factor 1) only
    // when it is false, so calling once with each takes one second from either.
    for (auto& [type, record] : records)
        if (record.do_time > 0 && (of(type).second_gold_factor != 1) == second_paid) record.do_time -= 1;
}

}  // namespace ougon
