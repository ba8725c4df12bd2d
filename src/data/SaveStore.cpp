#include "data/SaveStore.h"

#include <filesystem>
#include <system_error>

#include "data/DurableFile.h"
#include "platform/Services.h"

namespace ougon {

std::string SaveLoadReport::playerMessage() const {
    switch (state) {
        case SaveLoadState::RestoredBackup:
            return "セーブデータが読み込めなかったため、ひとつ前のセーブデータから再開します";
        case SaveLoadState::StartedEmpty:
            return saving_blocked ? "セーブデータが読み込めませんでした。データを守るため、このままでは保存されません"
                                  : "セーブデータが読み込めなかったため、はじめから始めます";
        default: return {};
    }
}

SaveStore::SaveStore(std::string path, std::string fileName, bool durable)
    : path_(std::move(path)), fileName_(std::move(fileName)), durable_(durable) {
    load();
}

SaveStore::~SaveStore() {
    if (dirty_) save();
}

bool SaveStore::tryLoad(const std::string& file, std::string& problem) {
    try {
        saveDictionary_ = SaveFile::decode(DurableFile::read(file));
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

void SaveStore::load() {
    const std::string file = filePath();
    // What a save cut short by a crash left: the new file's temporary and the backup's.
    for (const std::string& temp : {DurableFile::tempPath(file), DurableFile::tempPath(backupPath())}) {
        try {
            if (DurableFile::removeIfPresent(temp)) {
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
            report_.state = SaveLoadState::RestoredBackup;
            DevLog::info("ひとつ前のセーブデータから再開します");
            return;
        }
        keepAside(backupPath());
    }
    saveDictionary_.clear();
    report_.state = SaveLoadState::StartedEmpty;
}

bool SaveStore::save() {
    dirty_ = false;
    if (report_.saving_blocked) {
        last_save_ = {false, "読み込めないセーブデータを守るため保存しません"};
        DevLog::error(last_save_.error);
        return false;
    }
    const std::string file = filePath();
    try {
        const std::string bytes = SaveFile::encode(saveDictionary_);
        std::filesystem::create_directories(path_.empty() ? "." : path_);
        // The file being replaced becomes the previous generation.
        if (DurableFile::exists(file)) {
            try {
                DurableFile::copyOver(file, backupPath(), durable_);
            } catch (const std::system_error& e) {
                DevLog::error(std::string("セーブデータのバックアップに失敗しました: ") + e.what());
            }
        }
        DurableFile::replace(file, bytes, durable_);
        last_save_ = {};
        return true;
    } catch (const std::exception& e) {
        dirty_ = true;
        last_save_ = {false, e.what()};
        DevLog::error(std::string("セーブに失敗しました: ") + e.what());
        return false;
    }
}

}  // namespace ougon
