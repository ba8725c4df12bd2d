/*
 * Puts typed, keyed access in front of one SaveStore, which a single holder keeps together with
 * the settings for making it. Getters and setters refuse an empty key, ask store() for the current
 * store and convert numbers and JSON to and from its texts. A value that does not read is logged
 * and noted as a repair, and the caller still gets a zero or its default. While a ReadingAside
 * lives, store() gives that store instead, but calls that use the holder's store directly still
 * reach the save file's.
 */
#include "data/SaveData.h"

#include "base/AppConfig.h"
#include "base/DevLog.h"
#include "data/SaveValues.h"
#include "platform/BoundedJson.h"

namespace ougon {

namespace {
struct StoreHolder {
    // The store saves at exit what it could not save before: it must go before the log it writes
    // to, so that is made first. Its cipher keeps no state of OpenSSL's, so the order of
    // OpenSSL's own clean-up at exit does not matter to it.
    StoreHolder() { DevLog::recent(); }
    // Null until store() first needs it and again after SetLocation.
    std::unique_ptr<SaveStore> store;
    std::unique_ptr<SaveStore> aside;  // while a ReadingAside lives
    std::string directory;  // empty: the data directory of this run
    std::string file_name;  // empty: the default name
    bool durable = true;
};
// Built at the first call rather than at program start, and destroyed at exit together with its
// stores.
StoreHolder& holder() {
    static StoreHolder h;
    return h;
}

// The number stored under `key` as `parse` reads it; `_default` when there is none. A stored
// number that does not parse reads as 0, and its file is kept as it was.
template <typename Number, typename Parse>
Number storedNumber(const SaveMap& map, std::string_view key, Number _default, Parse parse) {
    const auto it = map.find(key);
    if (it == map.end()) return _default;
    if (const std::optional<Number> value = parse(it->second)) return *value;
    DevLog::error("セーブデータの " + std::string(key) + " が数値ではないため 0 にします: " +
                  SaveValues::excerpt(it->second));
    SaveData::NoteRepair(std::string(key));
    // Zero, not _default: with a _default of 5, an absent key reads as 5 but a stored "abc" as 0.
    return Number{};
}

std::string withSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    return dir;
}
}  // namespace

std::string SaveData::DefaultFileName() {
    const AppConfig& config = AppConfig::get();
    return config.company_name + "." + config.product_name + ".savedata.json";
}

// The aside store comes first, so looking into another save does not load the save file. Otherwise
// the store is made once, from the holder's settings at that moment. Do not hold on to the
// reference: SetLocation, Reload and the end of a ReadingAside destroy the store behind it.
SaveStore& SaveData::store() {
    StoreHolder& h = holder();
    if (h.aside) return *h.aside;
    if (!h.store) {
        const std::string dir = withSlash(h.directory.empty() ? AppConfig::get().data_dir : h.directory);
        const std::string name = h.file_name.empty() ? DefaultFileName() : h.file_name;
        h.store = std::make_unique<SaveStore>(dir, name, h.durable);
    }
    return *h.store;
}

void SaveData::SetLocation(std::string directory, std::string fileName) {
    StoreHolder& h = holder();
    // A store going away may still write what it could not save before, so its changes are
    // discarded before the reset.
    if (h.store) h.store->discardChanges();
    h.store.reset();
    h.directory = std::move(directory);
    h.file_name = std::move(fileName);
}

// There is one aside slot: a second ReadingAside would replace the first one's store, and
// whichever ended first would end both. Only one may live at a time.
SaveData::ReadingAside::ReadingAside(SaveMap map) { holder().aside = std::make_unique<SaveStore>(std::move(map)); }

SaveData::ReadingAside::~ReadingAside() { holder().aside.reset(); }

void SaveData::Reload() {
    StoreHolder& h = holder();
    // The holder's own strings are passed by value, so they are copied before SetLocation assigns
    // over them and the location stays the same.
    SetLocation(h.directory, h.file_name);
}

// Kept in the holder for stores made later, and handed to the save file's store if that is already
// loaded.
void SaveData::SetDurable(bool durable) {
    StoreHolder& h = holder();
    h.durable = durable;
    if (h.store) h.store->setDurable(durable);
}

void SaveData::checkKey(std::string_view key) {
    if (key.empty()) throw SaveKeyError();
}

void SaveData::SetString(std::string_view key, std::string_view value) { SetStringKept(key, value); }

// SetString, and through it SetInt, SetFloat, SetClass and SetList, ends here, so this one key
// check covers them.
const std::string& SaveData::SetStringKept(std::string_view key, std::string_view value) {
    checkKey(key);
    return store().set(key, value);
}

std::uint64_t SaveData::KeysRevision() { return store().saveDictionary().revision(); }

std::string SaveData::GetString(std::string_view key, std::string_view _default) {
    checkKey(key);
    const SaveMap& map = store().saveDictionary();
    const auto it = map.find(key);
    return it == map.end() ? std::string(_default) : it->second;
}

void SaveData::SetInt(std::string_view key, int value) { SetString(key, SaveValues::formatInt(value)); }

int SaveData::GetInt(std::string_view key, int _default) {
    checkKey(key);
    return storedNumber(store().saveDictionary(), key, _default, SaveValues::parseInt);
}

void SaveData::SetFloat(std::string_view key, float value) { SetString(key, SaveValues::formatFloat(value)); }

float SaveData::GetFloat(std::string_view key, float _default) {
    checkKey(key);
    return storedNumber(store().saveDictionary(), key, _default, SaveValues::parseFloat);
}

std::optional<nlohmann::ordered_json> SaveData::storedJson(std::string_view key) {
    checkKey(key);
    const SaveMap& map = store().saveDictionary();
    const auto it = map.find(key);
    if (it == map.end()) return std::nullopt;
    try {
        auto json = BoundedJson::parse<nlohmann::ordered_json>(it->second);
        // A text such as "5" parses but is no object, so it falls through to the same log line and
        // repair note as one that throws. An absent key has already returned and leaves no repair.
        if (json.is_object()) return json;
    } catch (const nlohmann::json::exception&) {
    }
    DevLog::error("セーブデータの値が読めません: " + std::string(key));
    NoteRepair(std::string(key));
    return std::nullopt;
}

void SaveData::unreadableList(std::string_view key, std::string_view why) {
    DevLog::error("セーブデータのリストが読めません: " + std::string(key) + " (" + std::string(why) + ")");
    NoteRepair(std::string(key));
}

void SaveData::unreadableFields(std::string_view key, const std::vector<std::string_view>& fields) {
    std::string names;
    // Fields no and lv are joined as "no, lv"; the key is noted as one repair however many fields
    // failed.
    for (const std::string_view field : fields) names += (names.empty() ? "" : ", ") + std::string(field);
    DevLog::error("セーブデータの " + std::string(key) + " の " + names + " が読めないため 0 にします");
    NoteRepair(std::string(key));
}

void SaveData::Remove(std::string_view key) {
    checkKey(key);
    store().edit().erase(key);
}

bool SaveData::ContainsKey(std::string_view _key) { return store().saveDictionary().contains(_key); }

// The keys are copied, so a caller can remove entries while walking the result.
std::vector<std::string> SaveData::Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, value] : store().saveDictionary()) keys.push_back(key);
    return keys;
}

void SaveData::Clear() { store().clear(); }

void SaveData::Save() { store().save(); }

void SaveData::SaveInBackground() { store().saveInBackground(); }

void SaveData::CollectBackgroundSave() {
    // Asks the holder, not store(): a call made every frame must not load the file, and the
    // background save belongs to the save file's store even while a ReadingAside lives.
    if (SaveStore* s = holder().store.get()) s->collectBackgroundSave();
}

void SaveData::Flush() {
    // Without a store no save was handed over, so there is nothing to wait for.
    if (SaveStore* s = holder().store.get()) s->flush();
}

void SaveData::SupersedeBackgroundSave() { store().supersedeBackgroundSave(); }

bool SaveData::UnchangedSinceSave() { return store().unchangedSinceSave(); }

// During a ReadingAside the note goes to the aside store, so faults in a save only looked into do
// not mark the player's own as repaired.
void SaveData::NoteRepair(std::string what) { store().noteRepair(std::move(what)); }

const std::vector<std::string>& SaveData::Repairs() { return store().repairs(); }
void SaveData::KeepRepairedOriginal() { store().keepRepairedOriginal(); }

const SaveLoadReport& SaveData::LoadReport() { return store().loadReport(); }
const SaveWriteReport& SaveData::LastSave() { return store().lastSave(); }
// Unlike LastSave, this does not create a store just to answer.
bool SaveData::LastSaveFailed() {
    const SaveStore* s = holder().store.get();
    return s && !s->lastSave().ok;
}
std::string SaveData::FilePath() { return store().filePath(); }

}  // namespace ougon
