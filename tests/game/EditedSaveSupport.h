#pragma once
// Games that start from a save file edited by the test: a real save from a short first play,
// made a returning player's, then changed as the test needs. What the hostile-save and soak tests
// share.

#include <filesystem>
#include <functional>
#include <regex>
#include <string>

#include "game/GameTestSupport.h"

namespace ougon::test {

class EditedSaveTest : public GameTest {
protected:
    // Replaces the data folder's save with the first play's, made a returning player's (so the
    // title pays for time away), and then changed by `edit`.
    void prepareSave(const std::function<void(SaveMap&)>& edit) {
        runner.reset();
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(entry);
        startPlaying();
        run("wait 4\nquit");
        runner.reset();
        SaveMap map = SaveFile::decode(DurableFile::read(saveFile()));
        map["play_time"] = "36000";
        edit(map);
        DurableFile::replace(saveFile(), SaveFile::encode(map), true);
    }

    // Every facility record gets `level` (a JSON member text such as "lv":1000).
    static void allFacilities(SaveMap& map, const std::string& level) {
        for (auto& [key, value] : map)
            if (key.starts_with("facility")) value = std::regex_replace(value, std::regex(R"("lv":-?\d+)"), level);
    }
};

}  // namespace ougon::test
