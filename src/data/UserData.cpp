// Gold accrual and mission evaluation of the player record; loading and saving are in
// data/UserDataSave.cpp.
#include "data/UserData.h"

#include <cstdint>
#include <vector>

#include "core/Common.h"
#include "core/Const.h"
#include "core/GameData.h"
#include "core/Skills.h"
#include "data/Mst.h"

namespace ougon {

namespace {
BigInt sumAddGold(FACILITY_TYPE kind) {
    BigInt sum;
    const auto found = UserData::facility_data.find(kind);
    if (found == UserData::facility_data.end()) return sum;
    const FacilityMst& masters = Mst::facility_mst.at(kind);
    for (const auto& [no, facility] : found->second) {
        if (facility.lv >= 1) sum += Common::calcFacilityAddGold(masters.at(no).gold, facility.lv);
    }
    return sum;
}


// Everything the mission walk reads, as a walk that changed nothing found it: while nothing
// differs, another walk would change nothing either. (A walk that changed a flag is not such a
// point: a child listed before its parent shows only in the next walk.) The counters, the levels
// and the missions' own flags are compared by value, since the game (and its tests) change them
// in place; the master rows and the sets of records by their maps' revisions (a master table is
// replaced whole, never edited in place).
class MissionInputs {
public:
    bool unchanged() const {
        if (!recorded_ || masters_ != Mst::mission_mst.revision() || records_ != UserData::mission_data.revision() ||
            facilities_ != UserData::facility_data.revision() || tap_count_ != UserData::tap_count ||
            treasure_count_ != UserData::treasure_count)
            return false;
        // The same revisions: the same entries, so the lists below line up with the maps.
        auto kind = kinds_.begin();
        auto lv = levels_.begin();
        for (const auto& [type, records] : UserData::facility_data) {
            if (*kind++ != records.revision()) return false;
            for (const auto& [no, facility] : records)
                if (*lv++ != facility.lv) return false;
        }
        auto flags = flags_.begin();
        for (const auto& [no, mission] : UserData::mission_data)
            if (*flags++ != flagsOf(mission)) return false;
        return true;
    }
    void forget() { recorded_ = false; }
    void record() {
        recorded_ = true;
        masters_ = Mst::mission_mst.revision();
        records_ = UserData::mission_data.revision();
        facilities_ = UserData::facility_data.revision();
        tap_count_ = UserData::tap_count;
        treasure_count_ = UserData::treasure_count;
        kinds_.clear();
        levels_.clear();
        for (const auto& [type, records] : UserData::facility_data) {
            kinds_.push_back(records.revision());
            for (const auto& [no, facility] : records) levels_.push_back(facility.lv);
        }
        flags_.clear();
        for (const auto& [no, mission] : UserData::mission_data) flags_.push_back(flagsOf(mission));
    }

private:
    static std::uint8_t flagsOf(const MissionData& mission) {
        return std::uint8_t(mission.display_flag | mission.achieve_flag << 1);
    }

    bool recorded_ = false;
    std::uint64_t masters_ = 0, records_ = 0, facilities_ = 0;
    int tap_count_ = 0, treasure_count_ = 0;
    std::vector<std::uint64_t> kinds_;  // each kind's records' revision
    std::vector<int> levels_;
    std::vector<std::uint8_t> flags_;
};

MissionInputs last_walk_inputs;

// The rates' texts, asked for at every tap and every second, change only with a rate: each is
// made again only when the rate (and the factor it is shown with) is another.
class RateText {
public:
    const std::string& of(const BigInt& rate, int factor) {
        if (!made_ || factor != factor_ || rate != rate_) {
            text_ = Common::getReadableString(rate * factor / Const::CALC_GOLD_COEFFICIENT);
            rate_ = rate;
            factor_ = factor;
            made_ = true;
        }
        return text_;
    }

private:
    bool made_ = false;
    BigInt rate_;
    int factor_ = 1;
    std::string text_;
};

RateText tap_text, second_text;

bool goalReached(const MissionMstData& row) {
    auto level = [&](FACILITY_TYPE kind) { return UserData::facility_data.at(kind).at(row.term).lv; };
    switch (row.type) {
        case 1: return UserData::tap_count >= row.num;
        case 2: return UserData::treasure_count >= row.num;
        case 3: return level(FACILITY_TYPE::HUMAN) >= row.num;
        case 4: return level(FACILITY_TYPE::ANIMAL) >= row.num;
        case 5: return level(FACILITY_TYPE::BASE) >= row.num;
        default: return false;
    }
}
}  // namespace

UserData::Kept::Kept()
    : firebase_key_(firebase_key), play_time_(play_time), tap_count_(tap_count), treasure_count_(treasure_count),
      gold_(gold), tap_gold_(tap_gold), second_gold_(second_gold), facility_data_(facility_data),
      mission_data_(mission_data), skill_data_(skill_data), treasure_appear_time_(treasure_appear_time),
      bgm_volume_(bgm_volume), se_volume_(se_volume), end_date_(end_date) {}

void UserData::Kept::restore() const {
    firebase_key = firebase_key_;
    play_time = play_time_;
    tap_count = tap_count_;
    treasure_count = treasure_count_;
    gold = gold_;
    tap_gold = tap_gold_;
    second_gold = second_gold_;
    facility_data = facility_data_;
    mission_data = mission_data_;
    skill_data = skill_data_;
    treasure_appear_time = treasure_appear_time_;
    bgm_volume = bgm_volume_;
    se_volume = se_volume_;
    end_date = end_date_;
}

void UserData::init() {
    load();
    calcAddGold();
}

void UserData::calcAddGold() {
    BigInt tap = sumAddGold(FACILITY_TYPE::HUMAN);
    BigInt second = sumAddGold(FACILITY_TYPE::ANIMAL);
    if (const auto bases = facility_data.find(FACILITY_TYPE::BASE); bases != facility_data.end()) {
        for (const auto& [no, base] : bases->second) {
            if (base.lv < 1) continue;
            tap *= 2;
            second *= 2;
        }
    }
    tap_gold = std::move(tap);
    second_gold = std::move(second);
}

void UserData::addGold(GOLD_TYPE gold_type) {
    const int speed = Const::DEBUG ? GameData::game_speed : 1;
    switch (gold_type) {
        case GOLD_TYPE::SECOND: gold += second_gold * Skills::secondGoldFactor(skill_data) * speed; break;
        case GOLD_TYPE::TAP: gold += tap_gold * speed; break;
        case GOLD_TYPE::NORMAL: break;
    }
}

std::string UserData::getGoldToString(GOLD_TYPE gold_type) {
    switch (gold_type) {
        case GOLD_TYPE::NORMAL: return Common::getReadableString(gold / Const::CALC_GOLD_COEFFICIENT);
        case GOLD_TYPE::TAP: return tap_text.of(tap_gold, 1);
        default: return "+" + second_text.of(second_gold, Skills::secondGoldFactor(skill_data));
    }
}

void UserData::updateMission() {
    // Runs every frame, and its inputs seldom change: a tap, a chest, a purchase.
    if (last_walk_inputs.unchanged()) return;
    if (walkMissions()) {
        last_walk_inputs.forget();
    } else {
        last_walk_inputs.record();
    }
}

bool UserData::walkMissions() {
    // The records are kept in master order (load), so the walk pairs each row with the next
    // record instead of looking it up; a record out of place is looked up. So is a parent,
    // unless it is the row just walked (a chain's missions follow one another).
    auto next = mission_data.begin();
    const MissionData* previous = nullptr;  // the record of the row just walked, and its number
    int previous_no = 0;
    bool changed = false;
    for (const auto& [no, row] : Mst::mission_mst) {
        const bool in_step = next != mission_data.end() && next->first == no;
        MissionData& data = in_step ? (next++)->second : mission_data.at(no);
        const MissionData* parent = previous && previous_no == row.parent_no ? previous : nullptr;
        previous = &data;
        previous_no = no;
        if (data.achieve_flag) continue;
        if (row.parent_no != 0 && !(parent ? parent : &mission_data.at(row.parent_no))->achieve_flag) continue;
        changed |= !data.display_flag;
        data.display_flag = true;
        if (goalReached(row)) {
            data.achieve_flag = true;
            changed = true;
        }
    }
    return changed;
}

}  // namespace ougon
