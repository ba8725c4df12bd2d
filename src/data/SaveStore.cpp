/*
 * Loads a save into a map, falling back to the backup, and writes the map back either at once or
 * through a writer thread. A count of edits, compared with the count at the last save, decides
 * whether a write is needed. Both kinds of save go through write(), and takeOutcome() records the
 * result and makes the store dirty again after a failure. Background results wait in the writer,
 * and sync results in a shared state, until collectBackgroundSave() takes them.
 */
#include "data/SaveStore.h"

#include <filesystem>
#include <system_error>

#include "base/DevLog.h"
#include "data/DurableFile.h"
#include "data/RegularFile.h"
#include "data/RepairedCopies.h"
#include "data/SaveLimits.h"
#include "platform/StorageSync.h"

namespace ougon {

SaveStore::SaveStore(std::string path, std::string fileName, bool durable)
    : path_(std::move(path)), fileName_(std::move(fileName)), durable_(durable) {
    load();
    // What the load changed in the folder (a file set aside, a temporary removed) lasts too.
    if (!report_.kept_aside.empty() || report_.removed_temp) startSync();
}

SaveStore::SaveStore(SaveMap map) : saveDictionary_(std::move(map)), durable_(false) { report_.state = SaveLoadState::Loaded; }

SaveStore::~SaveStore() {
    if (path_.empty()) return;  // belongs to no file
    // A queued background save that never started is written now, with anything changed since.
    if (supersedeBackgroundSave()) dirty_ = true;
    // The call above has also taken the last outcome, so a background save that failed has set
    // dirty_ and gets one more try below.
    writer_.reset();
    if (dirty_) save();
}

bool SaveStore::tryLoad(const std::string& file, std::string& problem) {
    try {
        std::string dropped;
        // The map is assigned only after decoding succeeds, so a failed read leaves it as it was.
        saveDictionary_ = SaveFile::decode(RegularFile::read(file, SaveLimits::FILE_MAX_BYTES), &dropped);
        loaded_from_ = file;
        if (!dropped.empty()) {
            DevLog::error("セーブデータのキーと値の数が合わないため、値のないキーを捨てました: " + dropped);
            noteRepair("keys and values: " + dropped);
        }
        return true;
    } catch (const SaveFormatError& e) {
        problem = e.what();
    } catch (const std::system_error& e) {
        problem = e.what();
    }
    DevLog::error("セーブデータを読み込めません: " + file + ": " + problem);
    return false;
}

void SaveStore::keepAside(const std::string& file) {
    try {
        const std::string aside = DurableFile::moveAside(file, "broken");
        report_.kept_aside.push_back(aside);
        DevLog::error("読み込めないセーブデータを退避しました: " + aside);
    } catch (const std::system_error& e) {
        // It stays where it is; refusing to save keeps it from being overwritten.
        report_.saving_blocked = true;
        DevLog::error(std::string("読み込めないセーブデータを退避できません: ") + e.what());
    }
}

// Tries the main file, then the backup, then starts empty. Leftover temporaries go first, and a
// failure to remove them is only logged. A file that cannot be read is moved aside before the next
// step, so a later save does not overwrite it.
void SaveStore::load() {
    const std::string file = filePath();
    // What a save cut short by a crash left: the new file's temporary and the backup's.
    for (const std::string& of : {file, backupPath()}) {
        try {
            for (const std::string& temp : DurableFile::removeLeftTemps(of)) {
                report_.removed_temp = true;
                DevLog::info("中断されたセーブの一時ファイルを削除しました: " + temp);
            }
        } catch (const std::system_error& e) {
            DevLog::error(std::string("一時ファイルを削除できません: ") + e.what());
        }
    }

    const bool have_main = DurableFile::exists(file);
    const bool have_backup = DurableFile::exists(backupPath());
    if (!have_main && !have_backup) return;  // first start

    if (have_main) {
        std::string problem;
        if (tryLoad(file, problem)) {
            report_.state = SaveLoadState::Loaded;
            saved_changes_ = changes_;  // the file holds these texts
            return;
        }
        report_.problem = problem;
        keepAside(file);
    } else {
        report_.problem = "セーブファイルがありません";
    }

    if (have_backup) {
        std::string problem;
        if (tryLoad(backupPath(), problem)) {
            // saved_changes_ stays at kNeverSaved here, unlike after loading the main file, so the
            // next save writes the main file again even without an edit.
            report_.state = SaveLoadState::RestoredBackup;
            DevLog::info("ひとつ前のセーブデータから再開します");
            return;
        }
        keepAside(backupPath());
    }
    saveDictionary_.clear();
    report_.state = SaveLoadState::StartedEmpty;
}

void SaveStore::keepRepairedOriginal() {
    if (repairs_.empty() || loaded_from_.empty() || repaired_kept_) return;
    // Set before the attempt, so a copy that fails is not tried again on later calls.
    repaired_kept_ = true;
    try {
        report_.repaired_copy = RepairedCopies::keep(loaded_from_, filePath(), durable_);
        DevLog::error("セーブデータを " + std::to_string(repairs_.size()) + " か所補正して読み込みました。元のファイルを残しました: " +
                      report_.repaired_copy);
    } catch (const std::exception& e) {
        DevLog::error(std::string("補正したセーブデータの元のファイルを残せません: ") + e.what());
    }
}

// The block is set by keepAside() and nothing in the store lifts it, so the refusal lasts as long
// as the store does.
bool SaveStore::refuseWhileBlocked() {
    if (!report_.saving_blocked) return false;
    last_save_ = {false, "読み込めないセーブデータを守るため保存しません", SaveFailureCause::Protected, {}};
    DevLog::error(last_save_.error);
    return true;
}

const std::string& SaveStore::set(std::string_view key, std::string_view value) {
    const auto it = saveDictionary_.find(key);
    // Returning before edit() leaves changes_ alone, which lets unchangedSinceSave() skip a write
    // that would produce the same file.
    if (it != saveDictionary_.end() && it->second == value) return it->second;
    return edit().insert_or_assign(std::string(key), std::string(value)).first->second;
}

bool SaveStore::supersedeBackgroundSave() {
    if (!writer_) return false;
    // Older than what is written next; it is not on disk, so the next save writes.
    const bool dropped = writer_->cancelPending();
    // saveInBackground() advanced saved_changes_ when it handed the copy over. If both counters
    // stand at 5 and that copy is dropped, save() would see 5 == 5 and write nothing, so the mark
    // is reset.
    if (dropped) saved_changes_ = kNeverSaved;
    flush();
    return dropped;
}

bool SaveStore::save() {
    // Must come before the checks below: it can reset saved_changes_ or take a failed outcome, and
    // either one makes this save write.
    supersedeBackgroundSave();
    dirty_ = false;
    if (unchangedSinceSave()) return last_save_.ok;
    if (refuseWhileBlocked()) return false;
    // Marked before the write; takeOutcome() puts it back to kNeverSaved if the write fails.
    saved_changes_ = changes_;
    takeOutcome(write([this] { return SaveFile::encode(saveDictionary_); }, durable_));
    if (last_save_.ok) startSync();
    return last_save_.ok;
}

void SaveStore::saveInBackground() {
    if (!writer_ && !no_writer_thread_) {
        try {
            // The callback holds `this`. writer_ is declared after path_ and fileName_, so it is
            // destroyed before the two members that write() reads.
            writer_ = std::make_unique<SaveWriter>(
                [this](const SaveEntries& entries, bool durable) {
                    return write([&entries] { return SaveFile::encode(entries); }, durable);
                });
        } catch (const std::system_error& e) {
            // Remembered so that later saves go straight to save() instead of trying to start a
            // thread each time.
            no_writer_thread_ = true;
            DevLog::info(std::string("保存用のスレッドを使えないため、その場で保存します: ") + e.what());
        }
    }
    if (!writer_) {
        save();
        return;
    }
    dirty_ = false;
    if (unchangedSinceSave()) return;
    if (refuseWhileBlocked()) return;
    saved_changes_ = changes_;
    writer_->submit(saveDictionary_, durable_);
}

void SaveStore::startSync() {
    if (!StorageSync::deferred()) return;
    // Counted before the start, since a callback that came at once would otherwise take the count
    // to -1.
    ++sync_->running;
    StorageSync::start([state = sync_](const std::string& error) {
        --state->running;
        state->ended = true;
        state->error = error;
    });
}

void SaveStore::collectBackgroundSave() {
    if (writer_) {
        if (auto report = writer_->takeOutcome()) {
            takeOutcome(*report);
            if (report->ok) startSync();
        }
    }
    if (sync_->ended) {
        sync_->ended = false;
        // A failed sync is treated as a failed save: dirty_ is set and the next save writes even
        // if nothing was edited.
        if (!sync_->error.empty()) takeOutcome({false, "保存先と同期できません: " + sync_->error, SaveFailureCause::Other, {}});
    }
}

void SaveStore::flush() {
    if (!writer_) return;
    writer_->waitIdle();
    collectBackgroundSave();
}

void SaveStore::clear() {
    // A save already under way is not waited for and may still write the old contents; edit()
    // raises changes_, so the next save writes the emptied map.
    if (writer_) writer_->cancelPending();
    edit().clear();
}

void SaveStore::discardChanges() {
    if (writer_) {
        writer_->cancelPending();
        writer_->waitIdle();
        // The outcome is dropped on purpose: passed to the store's own takeOutcome(), a failure
        // would set dirty_ and the destructor would save after all.
        writer_->takeOutcome();
    }
    dirty_ = false;
}

void SaveStore::takeOutcome(const SaveWriteReport& report) {
    last_save_ = report;
    // A backup error alone does not fail the save; it is logged and `ok` stands.
    if (!report.backup_error.empty()) {
        DevLog::error("セーブデータのバックアップに失敗しました: " + report.backup_error);
    }
    if (!report.ok) {
        dirty_ = true;
        saved_changes_ = kNeverSaved;  // the next save writes, changed or not
        DevLog::error("セーブに失敗しました: " + report.error);
    }
}

SaveWriteReport SaveStore::write(const std::function<std::string()>& encode, bool durable) const {
    SaveWriteReport report;
    const std::string file = filePath();
    try {
        // Encoding runs inside the try and before any file is touched, so a failure here is
        // reported like a write error and leaves the disk as it was.
        const std::string bytes = encode();
        std::filesystem::create_directories(path_.empty() ? "." : path_);
        // The file being replaced becomes the previous generation.
        report.backup_error = DurableFile::replaceKeepingPrevious(file, backupPath(), bytes, durable);
    } catch (const std::system_error& e) {
        // system_error derives from std::exception, so its handler has to come first; it carries
        // the error code that causeOf() sorts.
        report.ok = false;
        report.error = e.what();
        report.cause = SaveFailure::causeOf(e.code().value());
    } catch (const std::exception& e) {
        report.ok = false;
        report.error = e.what();
        report.cause = SaveFailureCause::Other;
    }
    return report;
}

}  // namespace ougon
