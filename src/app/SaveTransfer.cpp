/*
 * Hands out the save file's bytes and takes such bytes back in, restarting the game on success.
 * Errors in reading or decoding are logged and returned as an empty export or as a reason.
 */
#include "app/SaveTransfer.h"

#include <system_error>

#include "base/DevLog.h"
#include "core/GameData.h"
#include "data/DurableFile.h"
#include "data/SaveData.h"
#include "data/SaveReplacement.h"
#include "data/UserData.h"
#include "game/InitManager.h"

namespace ougon {

std::string exportSave() {
    // The running state is saved only once the game has started and startup is not blocked;
    // otherwise the file goes out as it stands. The flush comes before the read so that the bytes
    // are current.
    if (GameData::init_start_flag && !InitManager::startupBlocked()) UserData::save();
    SaveData::Flush();
    const std::string file = SaveData::FilePath();
    try {
        return DurableFile::exists(file) ? DurableFile::read(file) : std::string();
    } catch (const std::system_error& e) {
        DevLog::error(std::string("セーブデータを書き出せません: ") + e.what());
        return {};
    }
}

std::string importSave(std::string_view bytes) {
    try {
        // Decoded only to see whether it throws; the result is dropped and the original bytes are
        // what gets stored.
        SaveFile::decode(bytes);
    } catch (const SaveFormatError& e) {
        DevLog::error(std::string("読み込めないセーブデータのため取り込みません: ") + e.what());
        return e.what();
    }
    const std::string failed = replaceSaveAndRestart(bytes, "");
    if (failed.empty()) DevLog::info("セーブデータを取り込みました");
    return failed;
}

}  // namespace ougon
