#pragma once
// The three skills, described once: what one use does and for how long, how long it recharges,
// whether the skill reset covers it, and how the menu bar and the HUD show it. The rules over
// the player's skill records below are the game's and the balance simulation's alike.

#include <array>
#include <optional>

#include "core/Enums.h"
#include "core/OrderedMap.h"
#include "core/PlayerRecords.h"
#include "text/TextId.h"

namespace ougon {

struct Skill {
    SKILL_TYPE type;
    int effect_seconds;         // how long one use's effect runs; 0: it acts at once
    int recharge_seconds;       // from a use until it can be used again
    int auto_taps_per_second;   // taps made for the player while the effect runs
    int second_gold_factor;     // gold per second is multiplied by this while the effect runs
    bool resets_others;         // a use ends the recharge of every skill the reset covers
    bool covered_by_reset;      // the skill reset ends this skill's recharge
    const char* video;          // used through a rewarded video, so named in the log, once watched;
                                // null: used at once
    TextId caption;             // under its button
    std::optional<TextId> pill; // over the gold block while the effect runs, before the time left
    const char* picture;        // its button's, and its pill's icon
    const char* pill_name;      // the pill's node; null without a pill
};

using SkillRecords = OrderedMap<SKILL_TYPE, SkillData>;

class Skills {
public:
    static constexpr std::array<Skill, 3> ALL = {{
        {SKILL_TYPE::SKILL1, 180, 900, 10, 1, false, true, nullptr, TextId::SkillAuto, TextId::AutoLeft,
         "Sprites/UI/Skill1", "TapSkillTime"},
        {SKILL_TYPE::SKILL2, 180, 900, 0, 2, false, true, nullptr, TextId::SkillDouble, TextId::DoubleLeft,
         "Sprites/UI/Skill2", "GoldSkillTime"},
        {SKILL_TYPE::SKILL3, 0, 1800, 0, 1, true, false, "スキルリセット", TextId::SkillReset, std::nullopt, "Sprites/UI/Skill3",
         nullptr},
    }};

    static const Skill& of(SKILL_TYPE type);

    // The longest effect a record can hold: a use right after a reset adds to the time left.
    static int longestEffect(const Skill& skill) { return 2 * skill.effect_seconds; }

    // While the effects running in `records` last: taps made each second, and the factor of the
    // gold per second.
    static int autoTapsPerSecond(const SkillRecords& records);
    static int secondGoldFactor(const SkillRecords& records);

    // Whether a skill reset would end some recharge.
    static bool anythingToReset(const SkillRecords& records);
    // One use of `type` (a reset's effect is resetOthers(), once its video was watched).
    static void use(SKILL_TYPE type, SkillData& record);
    // The skill reset's effect: the recharges it covers end, its own begins.
    static void resetOthers(SkillRecords& records);

    // A second of play: the running effects count down, those that leave the second's gold alone
    // before it is paid (`second_paid` false) and those that change it after it (true), so the
    // second in which a doubling runs out is still paid double.
    static void countDownEffects(SkillRecords& records, bool second_paid);
};

}  // namespace ougon
