// The record JSON reader: the input is the text stored under a record's key, read back with
// GetClass as each of the player's three record types. Besides "no crash", a record read from any
// text must write and read back as itself.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "core/PlayerRecords.h"
#include "data/SaveData.h"

namespace ougon::fuzz {
namespace {

constexpr const char* kKey = "record";

template <typename T>
void readAs(std::string_view text, const char* type) {
    SaveData::SetString(kKey, text);
    const T record = SaveData::GetClass(kKey, T{});
    SaveData::SetClass(kKey, record);
    const T again = SaveData::GetClass(kKey, T{});
    if (recordToText(again) != recordToText(record)) {
        fail(std::string(type) + " does not read back as itself: " + recordToText(record) + " -> " + recordToText(again));
    }
}

}  // namespace
}  // namespace ougon::fuzz

using namespace ougon;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietStart();
    fuzz::scratch("records.savedata.json");  // the store lives there, never written
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::readAs<FacilityData>(text, "FacilityData");
    fuzz::readAs<MissionData>(text, "MissionData");
    fuzz::readAs<SkillData>(text, "SkillData");
    return 0;
}
