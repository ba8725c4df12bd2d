#include "data/SaveReplacement.h"

#include <system_error>

#include "base/DevLog.h"
#include "core/GameData.h"
#include "data/DurableFile.h"
#include "data/SaveData.h"
#include "platform/SceneManager.h"
#include "platform/StorageSync.h"

namespace ougon {

std::string replaceSaveAndRestart(std::string_view bytes, std::string_view keep_tag) {
    SaveData::Flush();
    const std::string file = SaveData::FilePath();
    try {
        if (!keep_tag.empty() && DurableFile::exists(file)) {
            const std::string kept = DurableFile::copyAside(file, file, keep_tag, true);
            DevLog::info("置き換える前のセーブデータを残しました: " + kept);
        }
        // The save it replaces stays as the previous generation, as after any save.
        const std::string not_kept = DurableFile::replaceKeepingPrevious(file, file + ".bak", bytes, true);
        if (!not_kept.empty()) DevLog::error("置き換える前のセーブデータをひとつ前の世代に残せませんでした: " + not_kept);
    } catch (const std::system_error& e) {
        DevLog::error(std::string("セーブデータを置き換えられません: ") + e.what());
        return e.what();
    }
    StorageSync::start([](const std::string& error) {
        if (!error.empty()) DevLog::error("置き換えたセーブデータを保存先と同期できません: " + error);
    });
    DevLog::info("セーブデータを置き換えました");
    // What the running game holds must not be saved over the new file: the store is read again,
    // and until the logo scene takes over at the end of the frame the game step does not tick.
    SaveData::Reload();
    GameData::scene = SCENE::LOGO;
    SceneManager::instance().loadScene("LogoScene");
    return {};
}

}  // namespace ougon
