// The save file loader: the bytes of a save file as they lie on disk (byte-order mark, Base64,
// AES, the JSON of keys and values) go through the save store's load and recovery and into the
// player record, with the shipped master tables cut down to a few rows of each kind (the record's
// load and save cost grows with the rows; every kind of row is still there). An input that starts with "{" is taken as the
// plaintext JSON and encrypted first, so that mutations reach the JSON reading and the player
// record behind a valid ciphertext (random bytes decrypt to noise).
//
// Besides "no crash, no sanitizer report", it checks that the player record loaded from any file
// saves, loads from that file and saves again to the same stored texts: the file round trip keeps
// every entry, and what load repairs stays repaired. The three reals are left out: their
// seven-digit text need not survive a second round.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "data/DurableFile.h"
#include "data/SaveData.h"
#include "data/SaveKeys.h"
#include "data/UserData.h"

namespace ougon::fuzz {
namespace {

constexpr const char* kFileName = "Fuzz.Ougon.savedata.json";

void loadRecordFromDisk() {
    SaveData::SetLocation(scratch().path(), kFileName);
    UserData::init();
    UserData::updateMission();
    for (const GOLD_TYPE type : values<GOLD_TYPE>()) UserData::getGoldToString(type);
}

// What the last save wrote, without the reals. (Read from the file: a stored key may be empty,
// which the store's getters refuse.)
SaveMap savedWithoutReals() {
    if (!SaveData::LastSave().ok) fail("save failed: " + SaveData::LastSave().error);
    SaveMap map = SaveFile::decode(DurableFile::read(SaveData::FilePath()));
    for (const char* key : {SaveKeys::treasure_appear_time, SaveKeys::bgm_volume, SaveKeys::se_volume}) map.erase(key);
    return map;
}

}  // namespace
}  // namespace ougon::fuzz

using namespace ougon;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietStart();
    fuzz::scratch(fuzz::kFileName);
    fuzz::loadShippedMasters();
    fuzz::cutDownMasters(3);
    SaveData::SetDurable(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.starts_with('{')) bytes = SaveFile::encodePlaintext(bytes);

    fuzz::scratch().empty();
    fuzz::scratch().write(fuzz::kFileName, bytes);
    fuzz::loadRecordFromDisk();
    UserData::save();
    const SaveMap first = fuzz::savedWithoutReals();
    fuzz::loadRecordFromDisk();
    UserData::save();
    if (fuzz::savedWithoutReals() != first) fuzz::fail("the loaded record changes on a second save and load");

    SaveData::SetLocation(fuzz::scratch().path(), fuzz::kFileName);  // drop the store unsaved
    return 0;
}
