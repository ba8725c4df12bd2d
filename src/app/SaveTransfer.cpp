#include "app/SaveTransfer.h"

#include <system_error>

#include "base/DevLog.h"
#include "core/GameData.h"
#include "data/DurableFile.h"
#include "data/SaveData.h"
#include "data/UserData.h"
#include "game/InitManager.h"
#include "platform/SceneManager.h"
#include "platform/StorageSync.h"

namespace ougon {

std::string exportSave() {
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
        SaveFile::decode(bytes);
    } catch (const SaveFormatError& e) {
        DevLog::error(std::string("読み込めないセーブデータのため取り込みません: ") + e.what());
        return e.what();
    }
    SaveData::Flush();
    const std::string file = SaveData::FilePath();
    try {
        // The save it replaces stays as the previous generation, as after any save.
        const std::string kept = DurableFile::replaceKeepingPrevious(file, file + ".bak", bytes, true);
        if (!kept.empty()) DevLog::error("取り込む前のセーブデータを残せませんでした: " + kept);
    } catch (const std::system_error& e) {
        DevLog::error(std::string("セーブデータを取り込めません: ") + e.what());
        return e.what();
    }
    StorageSync::start([](const std::string& error) {
        if (!error.empty()) DevLog::error("取り込んだセーブデータを保存先と同期できません: " + error);
    });
    DevLog::info("セーブデータを取り込みました");
    // What the running game holds must not be saved over the new file: the store is read again,
    // and until the logo scene takes over at the end of the frame the game step does not tick.
    SaveData::Reload();
    GameData::scene = SCENE::LOGO;
    SceneManager::instance().loadScene("LogoScene");
    return {};
}

}  // namespace ougon
