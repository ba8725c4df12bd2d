// UserData::sanitize: the one place where a loaded player record is brought into range. A save
// file can be damaged or edited by hand; whatever it holds, the game must start and play on with
// values its rules can work with. The rules keep what a player may have meant and only move a
// value as far as needed:
//   gold               below 0: 0. Above 10^GOLD_MAX_EXPONENT: that bound (huge stays huge;
//                      GoldText reads a longer text as the bound without parsing it).
//   play_time, tap_count, treasure_count, skill counts
//                      below 0: 0. Above COUNTER_MAX: COUNTER_MAX.
//   facility levels    into 0..FACILITY_MAX_LV; a facility owned from the start (its master row's
//                      `first`) into 1..FACILITY_MAX_LV: nothing in the game takes it away. The
//                      record's number is its master row's, whatever the stored record said.
//   mission records    the record's number is its master row's; the flags are kept as stored.
//   skill timers       effect time into 0..twice the skill's effect (a use right after a skill
//                      reset adds to the time left; the reset has none: 0), recharge into
//                      0..the skill's recharge (Skills).
//   treasure timer     not a number: a new wait is drawn, as for 0. Above the longest wait: the
//                      longest wait. Negative values stay (a chest is due at once).
//   volumes            into 0..1; not a number: 1, the default.
//   end_date           after now (the clock was set back): now, so the time away is 0, never
//                      negative. More than AWAY_MAX ago: AWAY_MAX ago.
// Values of the wrong kind never get here: the store reads them as 0 or the default, and notes
// that as a repair. Every change is noted with the store, which keeps the file as it was before
// the next save.
#include <cmath>
#include <string>

#include "base/Clock.h"
#include "base/DevLog.h"
#include "core/Const.h"
#include "core/Skills.h"
#include "core/TreasureWait.h"
#include "data/GoldText.h"
#include "data/Mst.h"
#include "data/SaveData.h"
#include "data/SaveLimits.h"
#include "data/SaveValues.h"
#include "data/UserData.h"

namespace ougon {

namespace {

std::string text(int v) { return std::to_string(v); }
std::string text(float v) { return SaveValues::formatFloat(v); }

void logChange(const std::string& field, const std::string& from, const std::string& to) {
    DevLog::error("セーブデータの " + field + " を補正しました: " + from + " -> " + to);
    SaveData::NoteRepair(field);
}

template <typename T>
void clampField(T& value, T low, T high, const std::string& field) {
    const T clamped = value < low ? low : value > high ? high : value;
    if (clamped == value) return;
    logChange(field, text(value), text(clamped));
    value = clamped;
}

void clampCounter(int& value, const std::string& field) { clampField(value, 0, SaveLimits::COUNTER_MAX, field); }

void sanitizeGold() {
    if (UserData::gold < 0) {
        logChange("gold", UserData::gold.toString(), "0");
        UserData::gold = 0;
    } else if (UserData::gold > GoldText::max()) {
        logChange("gold", "10^" + std::to_string(UserData::gold.toString().size() - 1) + " ほど",
                  "10^" + std::to_string(SaveLimits::GOLD_MAX_EXPONENT));
        UserData::gold = GoldText::max();
    }
}

bool ownedFromStart(FACILITY_TYPE kind, int no) {
    const auto rows = Mst::facility_mst.find(kind);
    if (rows == Mst::facility_mst.end()) return false;
    const auto row = rows->second.find(no);
    return row != rows->second.end() && row->second.first;
}

void sanitizeFacilities() {
    for (auto& [kind, records] : UserData::facility_data) {
        for (auto& [no, record] : records) {
            const std::string field = "facility" + std::string(name(kind)) + "_" + std::to_string(no);
            if (record.no != no) {
                logChange(field + ".no", text(record.no), text(no));
                record.no = no;
            }
            clampField(record.lv, ownedFromStart(kind, no) ? 1 : 0, Const::FACILITY_MAX_LV, field + ".lv");
        }
    }
}

void sanitizeMissions() {
    for (auto& [no, record] : UserData::mission_data) {
        if (record.no == no) continue;
        logChange("mission" + std::to_string(no) + ".no", text(record.no), text(no));
        record.no = no;
    }
}

void sanitizeSkills() {
    for (auto& [skill, record] : UserData::skill_data) {
        const std::string field = "skill" + std::string(name(skill));
        const Skill& rule = Skills::of(skill);
        clampCounter(record.count, field + ".count");
        clampField(record.do_time, 0, Skills::longestEffect(rule), field + ".do_time");
        clampField(record.reset_time, 0, rule.recharge_seconds, field + ".reset_time");
    }
}

void sanitizeTreasureTime() {
    float& time = UserData::treasure_appear_time;
    if (std::isnan(time)) {
        const float drawn = TreasureWait::draw();
        logChange("treasure_appear_time", text(time), text(drawn));
        time = drawn;
    } else if (time > TreasureWait::LONGEST) {
        logChange("treasure_appear_time", text(time), text(TreasureWait::LONGEST));
        time = TreasureWait::LONGEST;
    }
}

void sanitizeVolume(float& volume, const std::string& field) {
    if (std::isnan(volume)) {
        logChange(field, text(volume), "1");
        volume = 1.f;
        return;
    }
    clampField(volume, 0.f, 1.f, field);
}

void sanitizeEndDate() {
    const Clock::TimePoint now = Clock::now();
    Clock::TimePoint& end = UserData::end_date;
    if (end > now) {
        // A clock set back between two runs, more often than a damaged file: not an error.
        DevLog::info("前回のセーブ時刻が現在より後のため、現在時刻から数えます");
        end = now;
    } else if (end < now - SaveLimits::AWAY_MAX) {
        DevLog::error("前回のセーブ時刻が古すぎるため、" +
                      std::to_string(std::chrono::duration_cast<std::chrono::years>(SaveLimits::AWAY_MAX).count()) +
                      "年前として数えます");
        SaveData::NoteRepair("end_date");
        end = now - SaveLimits::AWAY_MAX;
    }
}

}  // namespace

void UserData::sanitize() {
    sanitizeGold();
    clampCounter(play_time, "play_time");
    clampCounter(tap_count, "tap_count");
    clampCounter(treasure_count, "treasure_count");
    sanitizeFacilities();
    sanitizeMissions();
    sanitizeSkills();
    sanitizeTreasureTime();
    sanitizeVolume(bgm_volume, "bgm_volume");
    sanitizeVolume(se_volume, "se_volume");
    sanitizeEndDate();
}

}  // namespace ougon
