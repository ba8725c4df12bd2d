#pragma once
// The game's only local storage: texts under text keys, written as one encrypted file by Save().
// The store is created and loaded at the first call of any operation. Keys must not be empty:
// SaveKeyError("invalid key!!").

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/RecordJson.h"
#include "data/SaveCrypt.h"
#include "data/SaveStore.h"

namespace ougon {

class SaveKeyError : public std::invalid_argument {
public:
    SaveKeyError() : std::invalid_argument("invalid key!!") {}
};

class SaveData {
public:
    using SaveDataBase = SaveStore;
    using Crypt = SaveCrypt;

    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view _default = "");
    static void SetInt(std::string_view key, int value);
    // Absent: _default; present but not a decimal integer: 0.
    static int GetInt(std::string_view key, int _default = 0);
    static void SetFloat(std::string_view key, float value);
    // Absent: _default; present but not a real: 0.
    static float GetFloat(std::string_view key, float _default = 0.f);

    template <typename T>
        requires Record<T>
    static void SetClass(std::string_view key, const T& obj) {
        SetString(key, recordToText(obj));
    }
    // Absent: _default itself. Present: a new record from the stored members. A stored text that
    // is not a JSON object gives _default (and is logged). Fields whose member is missing or does
    // not fit stay 0 and are logged; the file is kept as it was.
    template <typename T>
        requires Record<T>
    static T GetClass(std::string_view key, const T& _default) {
        const auto json = storedJson(key);
        if (!json) return _default;
        std::vector<std::string_view> unread;
        T record = recordFromJson<T>(*json, &unread);
        if (!unread.empty()) unreadableFields(key, unread);
        return record;
    }

    template <typename T>
    static void SetList(std::string_view key, const std::vector<T>& list) {
        nlohmann::ordered_json target = nlohmann::ordered_json::array();
        for (const T& element : list) {
            if constexpr (Record<T>) target.push_back(recordToJson(element));
            else target.push_back(element);
        }
        nlohmann::ordered_json wrapper;
        wrapper["target"] = std::move(target);
        SetString(key, wrapper.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    }
    // Absent: _default. A stored text that is no {"target":[...]} of T gives _default (and is
    // logged).
    template <typename T>
    static std::vector<T> GetList(std::string_view key, const std::vector<T>& _default) {
        const auto json = storedJson(key);
        if (!json) return _default;
        const auto target = json->find("target");
        if (target == json->end() || !target->is_array()) {
            unreadableList(key, "\"target\" is no array");
            return _default;
        }
        std::vector<T> out;
        try {
            for (const auto& element : *target) {
                if constexpr (Record<T>) out.push_back(recordFromJson<T>(element));
                else out.push_back(element.template get<T>());
            }
        } catch (const nlohmann::json::exception& e) {
            unreadableList(key, e.what());
            return _default;
        }
        return out;
    }

    // SetString, returning the text as the store keeps it. The reference stays valid as long as
    // KeysRevision() stays the same (the text changes when the key is set again).
    static const std::string& SetStringKept(std::string_view key, std::string_view value);
    // Changes whenever a key is added or removed, the store is emptied or another store is loaded.
    static std::uint64_t KeysRevision();

    static void Remove(std::string_view key);
    static bool ContainsKey(std::string_view _key);
    static std::vector<std::string> Keys();
    // Empties memory only; the file changes at the next Save().
    static void Clear();
    // Writes the whole store; the file is written when it returns (after any background save
    // under way). A store unchanged since the last save written is not written again. Never
    // throws; a failure keeps the previous file and is reported by LastSave() (and logged).
    static void Save();
    // The same written by a background thread: returns at once, and the newest of the saves
    // handed over is written (see SaveWriter). The outcome reaches LastSave() and the log through
    // CollectBackgroundSave(), which the game calls every frame, or through Save() and Flush().
    static void SaveInBackground();
    // Drops a background save not yet started, Save() being about to write in its place, and
    // waits for one under way.
    static void SupersedeBackgroundSave();
    // Whether the texts are those of the last save written: Save() would write nothing.
    static bool UnchangedSinceSave();
    static void CollectBackgroundSave();
    // Returns once the background saves handed over are on disk (or have failed).
    static void Flush();

    // A stored value that had to be changed before the game could use it; after the load,
    // KeepRepairedOriginal() keeps the file as it was when there was any.
    static void NoteRepair(std::string what);
    static const std::vector<std::string>& Repairs();
    static void KeepRepairedOriginal();
    // What the load found (a recovered or unreadable file), for telling the player.
    static const SaveLoadReport& LoadReport();
    static const SaveWriteReport& LastSave();
    // Whether the last save written failed; false when the store was never used.
    static bool LastSaveFailed();
    // Full path of the save file.
    static std::string FilePath();

    // Where the next store is loaded from (directory, with or without a trailing "/", and file
    // name). Drops the current store without saving it. Default: AppConfig::get().data_dir and
    // company + "." + product + ".savedata.json".
    static void SetLocation(std::string directory, std::string fileName);
    // Drops the store without saving it; the next use loads the file again (a save imported).
    static void Reload();
    // Until it goes, every read and change goes to a store of `map` instead of the save file's,
    // and nothing of it is written: a save looked into through the same readers as a start.
    class ReadingAside {
    public:
        explicit ReadingAside(SaveMap map);
        ~ReadingAside();
        ReadingAside(const ReadingAside&) = delete;
        ReadingAside& operator=(const ReadingAside&) = delete;
    };

    // Benchmarks only: skip the fsyncs of Save().
    static void SetDurable(bool durable);
    static std::string DefaultFileName();

private:
    static SaveStore& store();
    static void checkKey(std::string_view key);
    // The JSON of the text under key; nullopt when absent or not JSON (logged).
    static std::optional<nlohmann::ordered_json> storedJson(std::string_view key);
    // A list that does not read: logged with the reason, and its file is kept as it was.
    static void unreadableList(std::string_view key, std::string_view why);
    // The same for the fields of a record.
    static void unreadableFields(std::string_view key, const std::vector<std::string_view>& fields);
};

}  // namespace ougon
