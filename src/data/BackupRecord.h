#pragma once
// The backup of the player record (its cloud copy): the 22 children of "users/<key>" in their fixed order,
// with play_time, tap_count and treasure_count as integers, the three reals as reals and
// everything else as text (the facility, mission and skill tables as summary texts).

#include <string>

#include <nlohmann/json.hpp>

#include "base/Clock.h"
#include "base/Math.h"
#include "platform/System.h"

namespace ougon {

class BackupRecord {
public:
    // The children from UserData, the device, the screen size in pixels and the time of this save.
    static nlohmann::ordered_json build(const DeviceInfo& device, Vec2 screen, Clock::TimePoint now);

    // HUMAN:{1:{"no":1,"lv":3},2:{...},},ANIMAL:{...},BASE:{...},
    static std::string facilitySummary();
    // 1:{"no":1,"display_flag":true,...},2:{...},
    static std::string missionSummary();
    // SKILL1:{"count":1,"do_time":0,"reset_time":512},SKILL2:{...},SKILL3:{...},
    static std::string skillSummary();

    // Local time as "yyyy/MM/dd(ddd) HH:mm:ss", the day name in Japanese: 2020/01/01(水) 09:00:00.
    static std::string formatDate(Clock::TimePoint t);
};

}  // namespace ougon
