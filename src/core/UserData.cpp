// Gold accrual and mission evaluation of the player record; loading and saving are in
// data/UserDataSave.cpp.
#include "core/UserData.h"

#include "core/Common.h"
#include "core/Const.h"
#include "core/GameData.h"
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

int secondGoldMultiplier() {
    const auto skill2 = UserData::skill_data.find(SKILL_TYPE::SKILL2);
    return skill2 != UserData::skill_data.end() && skill2->second.do_time > 0 ? 2 : 1;
}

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
        case GOLD_TYPE::SECOND: gold += second_gold * secondGoldMultiplier() * speed; break;
        case GOLD_TYPE::TAP: gold += tap_gold * speed; break;
        case GOLD_TYPE::NORMAL: break;
    }
}

std::string UserData::getGoldToString(GOLD_TYPE gold_type) {
    switch (gold_type) {
        case GOLD_TYPE::NORMAL: return Common::getReadableString(gold / Const::CALC_GOLD_COEFFICIENT);
        case GOLD_TYPE::TAP: return Common::getReadableString(tap_gold / Const::CALC_GOLD_COEFFICIENT);
        default:
            return "+" + Common::getReadableString(second_gold * secondGoldMultiplier() / Const::CALC_GOLD_COEFFICIENT);
    }
}

void UserData::updateMission() {
    // Runs every frame. The records are kept in master order (load), so the walk pairs each row
    // with the next record instead of looking it up; a record out of place is looked up. So is a
    // parent, unless it is the row just walked (a chain's missions follow one another).
    auto next = mission_data.begin();
    const MissionData* previous = nullptr;  // the record of the row just walked, and its number
    int previous_no = 0;
    for (const auto& [no, row] : Mst::mission_mst) {
        const bool in_step = next != mission_data.end() && next->first == no;
        MissionData& data = in_step ? (next++)->second : mission_data.at(no);
        const MissionData* parent = previous && previous_no == row.parent_no ? previous : nullptr;
        previous = &data;
        previous_no = no;
        if (data.achieve_flag) continue;
        if (row.parent_no != 0 && !(parent ? parent : &mission_data.at(row.parent_no))->achieve_flag) continue;
        data.display_flag = true;
        if (goalReached(row)) data.achieve_flag = true;
    }
}

}  // namespace ougon
