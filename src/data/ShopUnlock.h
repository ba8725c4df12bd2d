#pragma once
// The shop's unlock chain, read from the facility levels of the player record. Each person or
// animal opens the next one of its kind; a base opens when the person and the animal of its own
// number are strong enough, and is in turn the key to the next person and animal.
//
//   row                 shown (not owned) when           can be got when
//   person/animal no    same kind no-1 at Lv 50+         same kind no-1 at Lv 100+, base no-1 owned
//   base no             base no-1 owned                  person no and animal no at Lv 50+
//
// The master tables guarantee the predecessors of every row that does not start owned
// (Mst::validate); a row at level 1 or more is never tested. A row that starts owned has no
// conditions: should a save hold it at level 0, it can be got at once.

#include <vector>

#include "core/EnumTypes.h"

namespace ougon::shop_unlock {

// Levels at which a predecessor shows the next row, and at which it lets the next row be got.
inline constexpr int SHOW_NEXT_LV = 50;
inline constexpr int BASE_SHOW_NEXT_LV = 1;
inline constexpr int GET_NEXT_LV = 100;
inline constexpr int BASE_GET_LV = 50;

int level(FACILITY_TYPE type, int no);
// A row that is not owned is listed (as Locked or Ready).
bool isVisible(FACILITY_TYPE type, int no);
// A row that is not owned may be bought.
bool canGet(FACILITY_TYPE type, int no);
// One condition of getting a row: the facility `no` of `type` at level `lv`, or owned (lv 0).
struct Condition {
    FACILITY_TYPE type;
    int no;
    int lv;
};
// What a row that is not owned waits for; none for a row that starts owned.
std::vector<Condition> conditions(FACILITY_TYPE type, int no);

}  // namespace ougon::shop_unlock
