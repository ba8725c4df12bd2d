/*
 * Builds the cloud copy of the player record as one ordered JSON object from the static tables in
 * UserData, the device description, the screen size and the save time. BackupRecord::build lays
 * down the keys and leans on the summary methods for the tables, formatDate for the two dates and
 * jsonReal for the floats. It only reads UserData and takes no lock, so nothing else may change
 * those tables while it runs.
 */
#include "data/BackupRecord.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "core/Enums.h"
#include "core/RealText.h"
#include "data/RecordJson.h"
#include "data/UserData.h"

namespace ougon {

namespace {

// The real the player sees in the save file (shortest decimal form of the float), as a JSON real:
// 0.8f goes up as 0.8, not 0.800000011920929.
double jsonReal(float value) {
    // JSON has no NaN or infinity, and the library would write null for them; 0.0 keeps the field
    // a number.
    if (!std::isfinite(value)) return 0.0;
    return RealText::parseDouble(RealText::shortest(value)).value_or(0.0);
}

}  // namespace

std::string BackupRecord::facilitySummary() {
    std::string text;
    for (const auto& [kind, facilities] : UserData::facility_data) {
        text += name(kind);
        text += ":{";
        for (const auto& [no, facility] : facilities) {
            text += std::to_string(no) + ":" + recordToText(facility) + ",";
        }
        // Commas follow the last entry too, so one HUMAN record gives HUMAN:{1:{...},}, and the
        // result is plain text, not parseable JSON.
        text += "},";
    }
    return text;
}

std::string BackupRecord::missionSummary() {
    std::string text;
    for (const auto& [no, mission] : UserData::mission_data)
        text += std::to_string(no) + ":" + recordToText(mission) + ",";
    return text;
}

std::string BackupRecord::skillSummary() {
    std::string text;
    for (const auto& [skill, data] : UserData::skill_data)
        text += std::string(name(skill)) + ":" + recordToText(data) + ",";
    return text;
}

std::string BackupRecord::formatDate(Clock::TimePoint t) {
    using namespace std::chrono;
    static constexpr std::array<const char*, 7> DAY_NAMES = {"日", "月", "火", "水", "木", "金", "土"};
    // The offset is asked for t itself, and floor rounds towards the past, so times before 1970
    // also land on the right second.
    const auto local = floor<seconds>(t) + seconds(Clock::utcOffsetSeconds(t));
    const auto day = floor<days>(local);
    const year_month_day date(day);
    // What is left after removing whole days is 0 to 86399 seconds, so the hour stays within 0 to
    // 23.
    const hh_mm_ss time(local - day);
    char text[64];
    // c_encoding counts from Sunday as 0, which fixes the order of DAY_NAMES: 2020/01/01 is a
    // Wednesday, index 3, 水.
    std::snprintf(text, sizeof text, "%04d/%02u/%02u(%s) %02ld:%02ld:%02ld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  DAY_NAMES[weekday(day).c_encoding()], static_cast<long>(time.hours().count()),
                  static_cast<long>(time.minutes().count()), static_cast<long>(time.seconds().count()));
    return text;
}

nlohmann::ordered_json BackupRecord::build(const DeviceInfo& device, Vec2 screen, Clock::TimePoint now) {
    // The ordered variant keeps insertion order, so the order of the assignments below is the
    // order sent.
    nlohmann::ordered_json children = nlohmann::ordered_json::object();
    children["play_time"] = UserData::play_time;
    children["gold"] = UserData::gold.toString();
    children["tap_gold"] = UserData::tap_gold.toString();
    children["second_gold"] = UserData::second_gold.toString();
    children["facility_data"] = facilitySummary();
    children["mission_data"] = missionSummary();
    children["tap_count"] = UserData::tap_count;
    children["treasure_count"] = UserData::treasure_count;
    children["treasure_appear_time"] = jsonReal(UserData::treasure_appear_time);
    children["skill_data"] = skillSummary();
    children["bgm_volume"] = jsonReal(UserData::bgm_volume);
    children["se_volume"] = jsonReal(UserData::se_volume);
    children["end_date"] = formatDate(UserData::end_date);
    children["save_date"] = formatDate(now);
    children["device_id"] = device.id;
    children["device_name"] = device.name;
    children["device_type"] = device.type;
    children["device_model"] = device.model;
    children["os"] = device.os;
    children["cpu"] = device.cpu;
    children["memory"] = std::to_string(device.memory_mb);
    // Rounds to whole pixels: 1079.6 by 1920.0 becomes 1080x1920.
    children["screen"] = std::to_string(std::lround(screen.x)) + "x" + std::to_string(std::lround(screen.y));
    return children;
}

}  // namespace ougon
