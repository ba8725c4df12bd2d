// UserData::load and UserData::save: the player record under the keys of SaveKeys.
#include <charconv>
#include <cstdio>
#include <ctime>

#include "base/Clock.h"
#include "base/DevLog.h"
#include "core/Const.h"
#include "core/TreasureWait.h"
#include "data/DateTicks.h"
#include "data/GoldText.h"
#include "data/Mst.h"
#include "data/RecordTexts.h"
#include "data/SaveData.h"
#include "data/SaveKeys.h"
#include "data/SaveValues.h"
#include "data/UserData.h"

namespace ougon {

namespace {
// A missing key reads as "0" and passes as a normal value. Text that GoldText can read only
// inexactly keeps its corrected value, and text it cannot read becomes 0. Both of those cases are
// logged and noted as repairs, which load() follows up at its end.
BigInt loadGold() {
    const std::string text = SaveData::GetString(SaveKeys::gold, "0");
    if (auto gold = GoldText::read(text)) {
        if (!gold->exact) {
            DevLog::error("セーブデータの gold を補正しました: " + SaveValues::excerpt(text) + " -> " +
                          SaveValues::excerpt(gold->value.toString()));
            SaveData::NoteRepair(SaveKeys::gold);
        }
        return std::move(gold->value);
    }
    DevLog::error("セーブデータの gold が数値ではないため 0 にします: " + SaveValues::excerpt(text));
    SaveData::NoteRepair(SaveKeys::gold);
    return 0;
}

// Without a stored time the result is the present, with no log entry and no repair, because a new
// record has none yet. Unreadable text gives the present too, but counts as a repair. Either way
// the time away, which GameManager counts from end_date, starts near zero.
Clock::TimePoint loadEndDate() {
    const std::string text = SaveData::GetString(SaveKeys::end_date, "");
    if (text.empty()) return Clock::now();
    int64_t binary = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
    // from_chars succeeds on a leading number and stops at the first other character, so "123abc"
    // would pass as 123 without the check on end. A number too large for int64_t is refused
    // through ec.
    if (ec == std::errc() && end == text.data() + text.size()) {
        if (auto date = DateTicks::fromBinary(binary)) return *date;
    }
    DevLog::error("セーブデータの end_date が日時ではないため現在時刻にします: " + SaveValues::excerpt(text));
    SaveData::NoteRepair(SaveKeys::end_date);
    return Clock::now();
}

Language loadLanguage() {
    const std::string text = SaveData::GetString(SaveKeys::language, std::string(Texts::code(Language::Japanese)));
    if (const auto language = Texts::fromCode(text)) return *language;
    DevLog::error("セーブデータの language が分からないため日本語にします: " + SaveValues::excerpt(text));
    SaveData::NoteRepair(SaveKeys::language);
    return Language::Japanese;
}

// The local date and time in the general form of the game's locale: 2020/01/01 9:05:00.
std::string localDateTimeText(Clock::TimePoint t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&tt, &local);
    char buf[48];
    // tm_year counts from 1900 and tm_mon from 0, so 120 and 0 print as 2020/01. The hour has no
    // leading zero.
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return buf;
}

// The records as the last save recorded them; see RecordTexts.
struct RecordedRecords {
    RecordTexts<std::pair<FACILITY_TYPE, int>, FacilityData> facilities;
    RecordTexts<int, MissionData> missions;
    RecordTexts<SKILL_TYPE, SkillData> skills;
    std::uint64_t keys_revision = 0;  // the store's at the end of the last record()
};
RecordedRecords& recorded() {
    static RecordedRecords r;
    return r;
}
}  // namespace

// The records are built from the master tables, so Mst must be filled first, and a saved record
// whose number is not in the tables is not read. sanitize() runs once every field has its value,
// and KeepRepairedOriginal() comes after the loaders that may note repairs.
void UserData::load() {
    firebase_key = SaveData::GetString(SaveKeys::firebase_key, "");
    play_time = SaveData::GetInt(SaveKeys::play_time, 0);
    gold = loadGold();

    facility_data.clear();
    for (const auto& [kind, rows] : Mst::facility_mst) {
        auto& records = facility_data[kind];
        for (const auto& [no, row] : rows) {
            // Used when the store has no record for this facility: a row marked first starts with
            // 1, the others with 0.
            const FacilityData fallback{no, row.first ? 1 : 0};
            records.insert_or_assign(no, SaveData::GetClass(SaveKeys::facility(kind, no), fallback));
        }
    }

    mission_data.clear();
    for (const auto& [no, row] : Mst::mission_mst) {
        mission_data.insert_or_assign(no, SaveData::GetClass(SaveKeys::mission(no), MissionData{no}));
    }

    treasure_appear_time = SaveData::GetFloat(SaveKeys::treasure_appear_time, 0.f);
    // Zero is also the default for a missing key, so a new record and a stored 0 both get a fresh
    // wait drawn here.
    if (treasure_appear_time == 0.f) {
        treasure_appear_time = TreasureWait::draw();
    }
    tap_count = SaveData::GetInt(SaveKeys::tap_count, 0);
    treasure_count = SaveData::GetInt(SaveKeys::treasure_count, 0);

    skill_data.clear();
    for (const SKILL_TYPE skill : values<SKILL_TYPE>()) {
        skill_data.insert_or_assign(skill, SaveData::GetClass(SaveKeys::skill(skill), SkillData{}));
    }

    bgm_volume = SaveData::GetFloat(SaveKeys::bgm_volume, 1.f);
    se_volume = SaveData::GetFloat(SaveKeys::se_volume, 1.f);
    language = loadLanguage();
    end_date = loadEndDate();
    sanitize();
    SaveData::KeepRepairedOriginal();
}

void UserData::record() {
    SaveData::SetString(SaveKeys::firebase_key, firebase_key);
    SaveData::SetInt(SaveKeys::play_time, play_time);
    SaveData::SetString(SaveKeys::gold, gold.toString());
    RecordedRecords& last = recorded();
    // True when the key revision is still the one remembered by the last record() or stamp(). It
    // is compared after the first values are set, so a revision they moved counts as a change too.
    const bool kept = SaveData::KeysRevision() == last.keys_revision;
    last.facilities.begin(kept);
    for (const auto& [kind, records] : facility_data) {
        for (const auto& [no, record] : records) {
            // The key is built only if write() calls the lambda. The init-captures copy the loop's
            // structured bindings, which a C++17 lambda cannot capture by name.
            last.facilities.write({kind, no}, record, [kind = kind, no = no] { return SaveKeys::facility(kind, no); });
        }
    }
    last.missions.begin(kept);
    for (const auto& [no, record] : mission_data) {
        last.missions.write(no, record, [no = no] { return SaveKeys::mission(no); });
    }
    SaveData::SetFloat(SaveKeys::treasure_appear_time, treasure_appear_time);
    SaveData::SetInt(SaveKeys::tap_count, tap_count);
    SaveData::SetInt(SaveKeys::treasure_count, treasure_count);
    last.skills.begin(kept);
    for (const auto& [skill, record] : skill_data) {
        last.skills.write(skill, record, [skill = skill] { return SaveKeys::skill(skill); });
    }
    SaveData::SetFloat(SaveKeys::bgm_volume, bgm_volume);
    SaveData::SetFloat(SaveKeys::se_volume, se_volume);
    SaveData::SetString(SaveKeys::language, std::string(Texts::code(language)));
    // Taken after the last value is set; otherwise keys added by this very call would look like a
    // foreign change to the next one.
    last.keys_revision = SaveData::KeysRevision();
}

// Needs record() to have run just before, as it judges whether the store differs from the last
// save. The result says whether a write is due. With an interval of 3 seconds, an unchanged record
// is left alone 2 seconds after end_date and written at 3. A clock set back gives a negative
// difference, so an unchanged record is then left alone as well.
bool UserData::stamp() {
    // Nothing but the time would change, by less than the periodic saves move it: the save
    // already written holds this record. A longer time is written: the next return counts from it.
    const Clock::TimePoint now = Clock::now();
    if (SaveData::UnchangedSinceSave() && now - end_date < std::chrono::seconds(Const::SAVE_INTERVAL)) return false;
    end_date = now;
    // load() reads only this number back; the local text below is written beside it and plays no
    // part in loading.
    SaveData::SetString(SaveKeys::end_date, std::to_string(DateTicks::toBinary(end_date)));
    SaveData::SetString(SaveKeys::save_time, localDateTimeText(end_date));
    // The two time keys are set after record() remembered the revision, so it is remembered again
    // to keep the next comparison true.
    recorded().keys_revision = SaveData::KeysRevision();
    return true;
}

bool UserData::save() {
    record();
    // A background save still queued is written by this one instead.
    SaveData::SupersedeBackgroundSave();
    if (stamp()) SaveData::Save();
    // When stamp() finds nothing to write, this still reports the outcome of the last save made,
    // so an earlier failure stays visible to the caller.
    return !SaveData::LastSaveFailed();
}

// Returns no result: GameManager::step() collects the finished save and shows its report on a
// later frame.
void UserData::saveInBackground() {
    record();
    if (stamp()) SaveData::SaveInBackground();
}

}  // namespace ougon
