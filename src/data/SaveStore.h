#pragma once
// The save store behind SaveData: an insertion-ordered map of texts, loaded once from the save
// file and written back whole by save(). Writing is atomic and keeps the previous good file as
// "<file>.bak"; a file that cannot be read is moved aside, never overwritten, and the store starts
// from the backup or empty. What happened is kept in loadReport() and lastSave() for the game to
// tell the player.
//
// Where the platform makes files last only after a sync (the browser's storage), every save that
// was written starts one (and so does a load that set a file aside), and the save counts as done when it ends: lastSave() shows a failed sync
// as a failed save (the store stays dirty for the next save) once collectBackgroundSave() has
// taken it. Where no thread can be started, background saves are written at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/SaveFile.h"
#include "data/SaveWriter.h"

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
    std::string repaired_copy;            // where the original of a repaired load was kept
    // Whether the player must be told (the save was unusable), which the start-up does.
    bool needsNotice() const { return state == SaveLoadState::RestoredBackup || state == SaveLoadState::StartedEmpty; }
};

class SaveStore {
public:
    // Loads `path + fileName` (path ends in "/"), recovering as described above.
    SaveStore(std::string path, std::string fileName, bool durable = true);
    // A store of `map` that belongs to no file: read, never written (a save looked into).
    explicit SaveStore(SaveMap map);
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
        ++changes_;
        return saveDictionary_;
    }
    // Sets `key` to `value`; the same value as stored changes nothing.
    const std::string& set(std::string_view key, std::string_view value);
    // Whether the texts are those of the last save that was written (or is being written): saving
    // again would write the same file.
    bool unchangedSinceSave() const { return saved_changes_ == changes_; }

    // Empties the map; a background save not yet started is dropped (it would write the old
    // contents after the player emptied them).
    void clear();
    // Forgets that there are unsaved changes (the destructor will then not save), a background
    // save not yet started included; one under way is waited for.
    void discardChanges();
    // Writes the whole map now, after any background save under way (a queued one is superseded);
    // nothing when it is unchanged since the last save written. Never throws: a failure is logged
    // and kept in lastSave().
    bool save();
    // Drops a background save not yet started (a save is about to be written in its place) and
    // waits for one under way. True when one was dropped.
    bool supersedeBackgroundSave();
    // Hands a copy of the map to the writer thread and returns at once. Its outcome is taken by
    // collectBackgroundSave() (or the next save() or flush()): logged as a save's, and a failure
    // leaves the store dirty for the next save to try again.
    void saveInBackground();
    // On the main thread, each frame: takes the outcome of a background save that has finished.
    void collectBackgroundSave();
    // Waits until the background saves handed over are written, then takes their outcome.
    void flush();
    // Whether a storage sync started by a save has not ended yet.
    bool syncing() const { return sync_->running > 0; }
    void setDurable(bool durable) { durable_ = durable; }

    // A value the load had to change before the game could use it (logged by whoever found it).
    void noteRepair(std::string what) { repairs_.push_back(std::move(what)); }
    const std::vector<std::string>& repairs() const { return repairs_; }
    // After a load that needed repairs, keeps the file it came from as a repaired copy (once),
    // before any save can write the repaired state over it and its previous generation.
    void keepRepairedOriginal();

    const SaveLoadReport& loadReport() const { return report_; }
    const SaveWriteReport& lastSave() const { return last_save_; }

private:
    void load();
    bool tryLoad(const std::string& file, std::string& problem);
    void keepAside(const std::string& file);
    // The file's whole write; runs on the writer thread too, so it reads only path_ and fileName_.
    SaveWriteReport write(const std::function<std::string()>& encode, bool durable) const;
    void takeOutcome(const SaveWriteReport& report);
    bool refuseWhileBlocked();
    // After a write that went well, where files last only after a sync.
    void startSync();

    // Shared with the syncs' callbacks, which may come after the store has gone.
    struct SyncState {
        int running = 0;
        bool ended = false;  // one ended since the outcome was last taken
        std::string error;   // of the sync that ended last; empty when it went well
    };

    std::string path_;
    std::string fileName_;
    SaveMap saveDictionary_;
    bool durable_;
    bool dirty_ = false;
    SaveLoadReport report_;
    std::string loaded_from_;  // the file the map was read from; empty when none was
    std::vector<std::string> repairs_;
    bool repaired_kept_ = false;
    static constexpr std::uint64_t kNeverSaved = ~std::uint64_t{0};
    std::uint64_t changes_ = 0;                    // edits that changed the texts
    std::uint64_t saved_changes_ = kNeverSaved;  // changes_ as of the last save written
    SaveWriteReport last_save_;
    std::unique_ptr<SaveWriter> writer_;  // started by the first background save
    bool no_writer_thread_ = false;       // the platform could not start one
    std::shared_ptr<SyncState> sync_ = std::make_shared<SyncState>();
};

}  // namespace ougon
