#include "data/ShopUnlock.h"

#include "core/Enums.h"
#include "data/Mst.h"
#include "data/UserData.h"

namespace ougon::shop_unlock {

namespace {
const MstData& mstRow(FACILITY_TYPE type, int no) { return Mst::facility_mst.at(type).at(no); }
}  // namespace

int level(FACILITY_TYPE type, int no) { return UserData::facility_data.at(type).at(no).lv; }

// A row owned from the start that a save holds at level 0 has no predecessors to wait for: it is
// offered at once.
bool isVisible(FACILITY_TYPE type, int no) {
    if (mstRow(type, no).first) return true;
    if (type == FACILITY_TYPE::BASE) return level(FACILITY_TYPE::BASE, no - 1) >= BASE_SHOW_NEXT_LV;
    return level(type, no - 1) >= SHOW_NEXT_LV;
}

bool canGet(FACILITY_TYPE type, int no) {
    if (mstRow(type, no).first) return true;
    // A base looks at its own number, not the one before: base 3 needs person 3 and animal 3 at
    // level 50.
    if (type == FACILITY_TYPE::BASE)
        return level(FACILITY_TYPE::HUMAN, no) >= BASE_GET_LV && level(FACILITY_TYPE::ANIMAL, no) >= BASE_GET_LV;
    return level(type, no - 1) >= GET_NEXT_LV && level(FACILITY_TYPE::BASE, no - 1) >= 1;
}

std::vector<Condition> conditions(FACILITY_TYPE type, int no) {
    if (mstRow(type, no).first) return {};
    if (type == FACILITY_TYPE::BASE)
        return {{FACILITY_TYPE::HUMAN, no, BASE_GET_LV}, {FACILITY_TYPE::ANIMAL, no, BASE_GET_LV}};
    return {{type, no - 1, GET_NEXT_LV}, {FACILITY_TYPE::BASE, no - 1, 0}};
}

}  // namespace ougon::shop_unlock
