#pragma once
// The master tables: facilities per kind and missions, read from the tab-separated resources
// "Msts/Human", "Msts/Animal", "Msts/Base" and "Msts/mission". Walks follow the resource's row order.
// The English name (title) is an optional last column: a table without it reads as before, and
// its rows show their Japanese in English too.

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/BigInt.h"
#include "core/EnumTypes.h"
#include "core/OrderedMap.h"
#include "text/Texts.h"

namespace ougon {

struct MstData {
    int no = 0;
    std::string name;
    bool first = false;  // owned at level 1 from the very start
    BigInt price;        // internal units
    BigInt gold;         // internal units
    std::string name_en;  // empty: none in the table
    const std::string& nameIn(Language language) const {
        return language == Language::English && !name_en.empty() ? name_en : name;
    }
};

struct MissionMstData {
    int no = 0;
    std::string title;
    int type = 0;  // 1 taps, 2 chests, 3 person level, 4 animal level, 5 base level
    int term = 0;  // facility number for types 3 to 5
    int num = 0;   // target count or level
    BigInt gold;   // reward, internal units
    int parent_no = 0;  // 0: none
    std::string title_en;  // empty: none in the table
    const std::string& titleIn(Language language) const {
        return language == Language::English && !title_en.empty() ? title_en : title;
    }
};

// A master resource that cannot be used. line is the 1-based line of the resource (0 when the
// fault is not tied to a line); field names the column, or is empty.
class MstError : public std::runtime_error {
public:
    MstError(std::string resource, int line, std::string field, const std::string& problem);
    const std::string& resource() const { return resource_; }
    int line() const { return line_; }
    const std::string& field() const { return field_; }

private:
    std::string resource_;
    int line_;
    std::string field_;
};

using FacilityMst = OrderedMap<int, MstData>;
using FacilityMstSet = OrderedMap<FACILITY_TYPE, FacilityMst>;
using MissionMst = OrderedMap<int, MissionMstData>;

class Mst {
public:
    static constexpr char _delim = '\t';
    static inline FacilityMstSet facility_mst;
    static inline MissionMst mission_mst;

    // Reads all four resources and checks them (validate); only then replaces the tables.
    // MstError on any fault, the old tables untouched.
    static void init();
    // "Human", "Animal" or "Base": the resource "Msts/" + name.
    static FacilityMst readMstFile(std::string_view mst_file_name);
    static MissionMst readMissionMstFile();

    // The same from text already in memory; `resource` names it in errors and the log.
    static FacilityMst parseMst(std::string_view resource, std::string_view text);
    static MissionMst parseMissionMst(std::string_view resource, std::string_view text);

    // What the rest of the game needs of the data: the shop's unlock chain finds every predecessor
    // of a row that does not start owned, bases are numbered 1 to 15, at most 30 people and animals
    // fit the field, and every mission's parent_no and (types 3 to 5) term exist. MstError naming
    // the first row that breaks it.
    static void validate(const FacilityMstSet& facilities, const MissionMst& missions);
    static void validate() { validate(facility_mst, mission_mst); }
};

}  // namespace ougon
