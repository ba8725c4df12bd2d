#pragma once
// A small player record for the backup tests: two people, one animal, one base, two missions and
// the three skills, with values whose backup texts are known.

#include <chrono>

#include "core/BigInt.h"
#include "core/Enums.h"
#include "data/UserData.h"

namespace ougon::test {

// 2020-01-01 00:00:00 UTC.
inline const Clock::TimePoint NEW_YEAR_2020 = Clock::TimePoint(std::chrono::seconds(1'577'836'800));

inline void fillPlayerRecord() {
    UserData::firebase_key.clear();
    UserData::play_time = 1234;
    UserData::gold = *BigInt::parse("123456789012345678901234567890");
    UserData::tap_gold = *BigInt::parse("1880");
    UserData::second_gold = *BigInt::parse("480");
    UserData::facility_data.clear();
    UserData::facility_data[FACILITY_TYPE::HUMAN][1] = FacilityData{1, 3};
    UserData::facility_data[FACILITY_TYPE::HUMAN][2] = FacilityData{2, 0};
    UserData::facility_data[FACILITY_TYPE::ANIMAL][1] = FacilityData{1, 1};
    UserData::facility_data[FACILITY_TYPE::BASE][1] = FacilityData{1, 0};
    UserData::mission_data.clear();
    UserData::mission_data[1] = MissionData{1, true, true, false};
    UserData::mission_data[2] = MissionData{2, false, false, false};
    UserData::treasure_appear_time = 97.3f;
    UserData::tap_count = 56;
    UserData::treasure_count = 2;
    UserData::skill_data.clear();
    UserData::skill_data[SKILL_TYPE::SKILL1] = SkillData{1, 0, 512};
    UserData::skill_data[SKILL_TYPE::SKILL2] = SkillData{};
    UserData::skill_data[SKILL_TYPE::SKILL3] = SkillData{};
    UserData::bgm_volume = 0.8f;
    UserData::se_volume = 1.0f;
    UserData::end_date = NEW_YEAR_2020;
}

}  // namespace ougon::test
