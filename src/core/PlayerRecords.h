#pragma once
// The player's per-facility, per-mission and per-skill records.

#include <tuple>

#include "core/Record.h"

namespace ougon {

struct FacilityData {
    int no = 0;  // facility number, the key of its master row
    int lv = 0;  // 0 = not owned, up to Const::FACILITY_MAX_LV
};

struct MissionData {
    int no = 0;
    bool display_flag = false;  // shown in the mission list; never cleared
    bool achieve_flag = false;  // goal reached; never cleared
    bool reward_flag = false;   // reward received; never cleared
};

struct SkillData {
    int count = 0;       // times used
    int do_time = 0;     // seconds of effect left
    int reset_time = 0;  // seconds of cooldown left
};

template <>
struct RecordFields<FacilityData> {
    static constexpr auto fields =
        std::make_tuple(Field<FacilityData, int>{"no", &FacilityData::no}, Field<FacilityData, int>{"lv", &FacilityData::lv});
};

template <>
struct RecordFields<MissionData> {
    static constexpr auto fields = std::make_tuple(Field<MissionData, int>{"no", &MissionData::no},
                                                   Field<MissionData, bool>{"display_flag", &MissionData::display_flag},
                                                   Field<MissionData, bool>{"achieve_flag", &MissionData::achieve_flag},
                                                   Field<MissionData, bool>{"reward_flag", &MissionData::reward_flag});
};

template <>
struct RecordFields<SkillData> {
    static constexpr auto fields = std::make_tuple(Field<SkillData, int>{"count", &SkillData::count},
                                                   Field<SkillData, int>{"do_time", &SkillData::do_time},
                                                   Field<SkillData, int>{"reset_time", &SkillData::reset_time});
};

}  // namespace ougon
