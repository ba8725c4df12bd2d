#pragma once
// The save store behind SaveData: an insertion-ordered map of texts, loaded once from the save
// file and written back whole by save(). Writing is atomic and keeps the previous good file as
// "<file>.bak"; a file that cannot be read is moved aside, never overwritten, and the store starts
// from the backup or empty. What happened is kept in loadReport() and lastSave() for the game to
// tell the player.

#include <string>
#include <vector>

#include "data/SaveFile.h"

namespace ougon {

enum class SaveLoadState {
    NoFile,          // first start: nothing to load
    Loaded,          // the save file was read
    RestoredBackup,  // the save file was unusable; the previous generation was loaded
    StartedEmpty,    // the save file (and any backup) was unusable; starting from nothing
};

struct SaveLoadReport {
    SaveLoadState state = SaveLoadState::NoFile;
    std::string problem;                  // why the save file could not be used
    std::vector<std::string> kept_aside;  // where unusable files were moved
    bool removed_temp = false;            // an interrupted save's temporary file was cleaned up
    bool saving_blocked = false;          // an unusable file could not be moved aside: saves are refused
    // A short Japanese notice for the player; empty when there is nothing to tell.
    std::string playerMessage() const;
};

struct SaveWriteReport {
    bool ok = true;
    std::string error;  // why the last save failed; the previous file is intact
};

class SaveStore {
public:
    // Loads `path + fileName` (path ends in "/"), recovering as described above.
    SaveStore(std::string path, std::string fileName, bool durable = true);
    // Saves once more if anything changed since the last save.
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    const std::string& path() const { return path_; }
    const std::string& fileName() const { return fileName_; }
    std::string filePath() const { return path_ + fileName_; }
    std::string backupPath() const { return filePath() + ".bak"; }

    const SaveMap& saveDictionary() const { return saveDictionary_; }
    // Changes go through here so the store knows it has unsaved changes.
    SaveMap& edit() {
        dirty_ = true;
        return saveDictionary_;
    }

    // Forgets that there are unsaved changes (the destructor will then not save).
    void discardChanges() { dirty_ = false; }
    // Writes the whole map. Never throws: a failure is logged and kept in lastSave().
    bool save();
    void setDurable(bool durable) { durable_ = durable; }

    const SaveLoadReport& loadReport() const { return report_; }
    const SaveWriteReport& lastSave() const { return last_save_; }

private:
    void load();
    bool tryLoad(const std::string& file, std::string& problem);
    void keepAside(const std::string& file);

    std::string path_;
    std::string fileName_;
    SaveMap saveDictionary_;
    bool durable_;
    bool dirty_ = false;
    SaveLoadReport report_;
    SaveWriteReport last_save_;
};

}  // namespace ougon
