/*
 * Decides from predecessor levels in UserData whether a shop row is shown and can be bought, and
 * spells out its conditions with names from Mst. isVisible, canGet and conditionsText each settle
 * a row that starts owned first, so the lookups at no - 1 are left to the other rows.
 */
#include "data/ShopUnlock.h"

#include "data/Mst.h"
#include "data/UserData.h"

namespace ougon::shop_unlock {

namespace {
const MstData& mstRow(FACILITY_TYPE type, int no) { return Mst::facility_mst.at(type).at(no); }
const std::string& facilityName(FACILITY_TYPE type, int no) { return mstRow(type, no).name; }

std::string levelLine(FACILITY_TYPE type, int no, int lv) {
    return "[条件]" + facilityName(type, no) + "をLv" + std::to_string(lv) + "にする";
}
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

std::string conditionsText(FACILITY_TYPE type, int no) {
    if (mstRow(type, no).first) return "";
    if (type == FACILITY_TYPE::BASE) {
        return levelLine(FACILITY_TYPE::HUMAN, no, BASE_GET_LV) + "\n" + levelLine(FACILITY_TYPE::ANIMAL, no, BASE_GET_LV);
    }
    // Both lines are listed whether or not they are already met, and this text ends in a line
    // break while the base one does not.
    return levelLine(type, no - 1, GET_NEXT_LV) + "\n" + "[条件]" + facilityName(FACILITY_TYPE::BASE, no - 1) +
           "を手に入れる\n";
}

}  // namespace ougon::shop_unlock
