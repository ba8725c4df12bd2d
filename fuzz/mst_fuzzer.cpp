// The master table loader: the first byte picks the resource (its value modulo 4: Human, Animal,
// Base, mission), the rest is that resource's text. A text that parses replaces the shipped table
// of its kind and the four go through the data checks; tables that pass are installed, and a new
// player record is built on them with every facility at the top level, so the invariants that the
// checks promise (every lookup by number finds its row) are exercised too.
// Loader faults must come out as MstError; anything else escaping is a finding.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "core/Const.h"
#include "core/Enums.h"
#include "data/SaveData.h"
#include "data/UserData.h"

namespace ougon::fuzz {
namespace {

FacilityMstSet shipped_facilities;
MissionMst shipped_missions;

constexpr const char* kResources[] = {"Msts/Human", "Msts/Animal", "Msts/Base", "Msts/mission"};

void playOn(const FacilityMstSet& facilities, const MissionMst& missions) {
    Mst::facility_mst = facilities;
    Mst::mission_mst = missions;
    SaveData::SetLocation(scratch().path(), "none.savedata.json");  // no file: a new player
    UserData::init();
    for (auto& [kind, records] : UserData::facility_data) {
        for (auto& [no, record] : records) record.lv = Const::FACILITY_MAX_LV;
    }
    UserData::calcAddGold();
    UserData::updateMission();
    for (const GOLD_TYPE type : values<GOLD_TYPE>()) UserData::getGoldToString(type);
    SaveData::SetLocation(scratch().path(), "none.savedata.json");  // drop the store unsaved
}

}  // namespace
}  // namespace ougon::fuzz

using namespace ougon;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietStart();
    fuzz::scratch("none.savedata.json");
    fuzz::loadShippedMasters();
    fuzz::shipped_facilities = Mst::facility_mst;
    fuzz::shipped_missions = Mst::mission_mst;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int which = data[0] % 4;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    FacilityMstSet facilities = fuzz::shipped_facilities;
    MissionMst missions = fuzz::shipped_missions;
    try {
        if (which < 3) {
            facilities.insert_or_assign(static_cast<FACILITY_TYPE>(which), Mst::parseMst(fuzz::kResources[which], text));
        } else {
            missions = Mst::parseMissionMst(fuzz::kResources[which], text);
        }
        Mst::validate(facilities, missions);
    } catch (const MstError&) {
        return 0;
    }
    fuzz::playOn(facilities, missions);
    return 0;
}
