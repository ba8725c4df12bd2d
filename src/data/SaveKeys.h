#pragma once
// The keys of the player record in the save store.

#include <string>

#include "core/Enums.h"

namespace ougon {

class SaveKeys {
public:
    static constexpr const char* firebase_key = "firebase_key";
    static constexpr const char* play_time = "play_time";
    static constexpr const char* gold = "gold";
    static constexpr const char* treasure_appear_time = "treasure_appear_time";
    static constexpr const char* tap_count = "tap_count";
    static constexpr const char* treasure_count = "treasure_count";
    static constexpr const char* bgm_volume = "bgm_volume";
    static constexpr const char* se_volume = "se_volume";
    static constexpr const char* language = "language";  // "ja" or "en"; older saves have none
    static constexpr const char* end_date = "end_date";
    static constexpr const char* save_time = "save_time";
    // The transfer code this device issued last, so that issuing again deletes its node.
    static constexpr const char* transfer_code = "transfer_code";

    // facilityHUMAN_1, facilityANIMAL_12, facilityBASE_3
    static std::string facility(FACILITY_TYPE kind, int no) {
        // The text from name(kind) becomes part of the stored key, so that text is as fixed as the
        // prefix.
        return "facility" + std::string(name(kind)) + "_" + std::to_string(no);
    }
    // mission7
    static std::string mission(int no) { return "mission" + std::to_string(no); }
    // skillSKILL1
    static std::string skill(SKILL_TYPE skill) { return "skill" + std::string(name(skill)); }
};

}  // namespace ougon
