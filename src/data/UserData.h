#pragma once
// The player record: balance, derived gold rates, facility levels, mission progress, skills,
// counters, volumes and the time of the last save. Lives for the whole process.

#include <string>

#include "base/Clock.h"
#include "core/BigInt.h"
#include "core/EnumTypes.h"
#include "core/OrderedMap.h"
#include "core/PlayerRecords.h"
#include "text/Texts.h"

namespace ougon {

class UserData {
public:
    static inline std::string firebase_key;  // empty until load, or until the cloud gives one
    static inline int play_time = 0;
    static inline BigInt gold;         // internal units, 100 per displayed gold
    static inline BigInt tap_gold;     // derived by calcAddGold
    static inline BigInt second_gold;  // derived by calcAddGold, before the skill-2 doubling
    // Kinds and numbers in master order.
    static inline OrderedMap<FACILITY_TYPE, OrderedMap<int, FacilityData>> facility_data;
    static inline OrderedMap<int, MissionData> mission_data;
    static inline float treasure_appear_time = 0.f;
    static inline int tap_count = 0;
    static inline int treasure_count = 0;
    static inline OrderedMap<SKILL_TYPE, SkillData> skill_data;
    static inline float bgm_volume = 1.f;
    static inline float se_volume = 1.f;
    static inline Language language = Language::Japanese;  // the player's choice of the options screen
    static inline Clock::TimePoint end_date{};  // time of the last save

    // Every field above as it is now, to be put back after a load from another save (a save looked
    // into before it replaces this one). A field added above belongs here too.
    class Kept {
    public:
        Kept();
        void restore() const;

    private:
        std::string firebase_key_;
        int play_time_, tap_count_, treasure_count_;
        BigInt gold_, tap_gold_, second_gold_;
        OrderedMap<FACILITY_TYPE, OrderedMap<int, FacilityData>> facility_data_;
        OrderedMap<int, MissionData> mission_data_;
        OrderedMap<SKILL_TYPE, SkillData> skill_data_;
        float treasure_appear_time_, bgm_volume_, se_volume_;
        Clock::TimePoint end_date_;
    };

    // load(), then calcAddGold().
    static void init();
    // Fill every field from the save store, one record per master row (defaults from the masters),
    // then sanitize().
    static void load();
    // Brings values that a damaged or edited save may hold, and that the game cannot work with,
    // into range (the rules are in data/UserDataSanitize.cpp); logs each change. What the game
    // itself writes is never changed.
    static void sanitize();
    // Write every field to the save store, stamp end_date and write the file; nothing when the
    // record is the one the last save wrote and that save is less than a save interval old
    // (end_date then stays that save's time). False when
    // the file could not be written (logged; the previous file and the fields are kept, the next
    // save tries again).
    static bool save();
    // The same, with the file written by the save store's writer thread so that a slow disk does
    // not hold up the frame: the record is taken now, the outcome is logged in a later frame (a
    // failure is tried again by the next save).
    static void saveInBackground();
    // Recompute tap_gold and second_gold from the owned facilities.
    static void calcAddGold();
    // Add one tap's or one second's gold to the balance (NORMAL adds nothing).
    static void addGold(GOLD_TYPE gold_type);
    // Readable text of the balance, the gold per tap, or "+" and the gold per second.
    static std::string getGoldToString(GOLD_TYPE gold_type);
    // Show missions whose parent is achieved, and achieve those whose goal is reached.
    static void updateMission();

private:
    // The walk itself, whatever changed; true when it set a flag.
    static bool walkMissions();
    // Every field into the save store but the time stamps; the file is not written.
    static void record();
    // Stamps end_date (and the save's time) unless the store is the last save written and that
    // save is less than a save interval old (or the clock is behind it): false then, and no save
    // is made.
    static bool stamp();
};

}  // namespace ougon
