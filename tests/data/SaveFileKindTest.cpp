// Whatever stands in the save file's place, the start neither hangs nor reads without end: only a
// regular file of a save's size is read; anything else is set aside as unreadable, and the game
// goes on from the previous generation.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

#include "data/SaveData.h"
#include "data/SaveLimits.h"
#include "support/TempDir.h"

namespace ougon {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kName = "Co.Game.savedata.json";

// Encodes a complete, valid save with one key, so that a file is refused for its kind or size and
// not for its contents.
std::string saveWithGold(const std::string& gold) {
    SaveMap map;
    map["gold"] = gold;
    return SaveFile::encode(map);
}

struct Case {
    const char* what;
    // Runs before the backup is written. It gets the folder too, so that a link can point at
    // another name inside it.
    std::function<void(const std::string& file, const test::TempDir& dir)> place;
    SaveLoadState state;
    const char* gold;  // what the game then plays with
};

TEST(SaveFileKind, OnlyARegularFileOfASavesSizeIsRead) {
    const Case cases[] = {
        {"a FIFO", [](const std::string& f, const test::TempDir&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         SaveLoadState::RestoredBackup, "7"},
        {"a link to /dev/zero",
         [](const std::string& f, const test::TempDir&) { fs::create_symlink("/dev/zero", f); },
         SaveLoadState::RestoredBackup, "7"},
        {"a directory", [](const std::string& f, const test::TempDir&) { fs::create_directory(f); },
         SaveLoadState::RestoredBackup, "7"},
        {"a dangling link", [](const std::string& f, const test::TempDir& d) { fs::create_symlink(d.file("gone"), f); },
         SaveLoadState::RestoredBackup, "7"},
        {"a valid save larger than any real one",
         [](const std::string& f, const test::TempDir&) {
             // The gold text alone has FILE_MAX_BYTES digits and the encoding only adds to it, so
             // the file is over the limit although its contents are valid.
             test::writeFile(f, saveWithGold(std::string(SaveLimits::FILE_MAX_BYTES, '9')));
         },
         SaveLoadState::RestoredBackup, "7"},
        {"a link to a real save",
         [](const std::string& f, const test::TempDir& d) {
             test::writeFile(d.file("elsewhere"), saveWithGold("12"));
             fs::create_symlink(d.file("elsewhere"), f);
         },
         SaveLoadState::Loaded, "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string file = dir.file(kName);
        c.place(file, dir);
        // Every case has a readable backup with 7, while the real save behind the link holds 12,
        // so the gold read tells which file was used.
        test::writeFile(file + ".bak", saveWithGold("7"));

        auto load = std::async(std::launch::async, [&] {
            SaveData::SetLocation(dir.path().string(), kName);
            return SaveData::GetString("gold");
        });
        // The future of std::async waits for its thread when destroyed, so a reader stuck on the
        // FIFO has to be released here or the test itself would never end.
        if (load.wait_for(5s) != std::future_status::ready) {
            ADD_FAILURE() << "the load hangs";
            // A writer lets a reader blocked on the FIFO go on.
            const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
            // With O_NONBLOCK, opening a FIFO for writing fails when no reader holds it, so there
            // may be no descriptor to close.
            if (fd >= 0) ::close(fd);
        }
        EXPECT_EQ(load.get(), c.gold);
        EXPECT_EQ(SaveData::LoadReport().state, c.state);
        if (c.state != SaveLoadState::Loaded) {
            EXPECT_EQ(SaveData::LoadReport().kept_aside.size(), 1u) << "set aside, not left in the way";
            // symlink_status looks at the link itself; fs::exists on the path would follow a
            // dangling link and report nothing there while the link still stands.
            EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
            SaveData::Save();
            EXPECT_TRUE(SaveData::LastSave().ok) << SaveData::LastSave().error;
            EXPECT_EQ(SaveFile::decode(test::readFile(file)).at("gold"), c.gold);
        }
        SaveData::SetLocation({}, {});
    }
}

}  // namespace
}  // namespace ougon
