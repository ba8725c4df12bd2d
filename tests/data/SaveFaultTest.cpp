// Saving when the disk is full or writes fail: the previous file stays intact, the failure is
// logged and reported, the player record in memory is untouched and the game plays on, and the
// next save after the fault is gone writes everything.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/mount.h>
#include <unistd.h>

#include "base/DevLog.h"
#include "core/Enums.h"
#include "data/Mst.h"
#include "data/SaveData.h"
#include "data/SmallMasters.h"
#include "data/UserData.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"

namespace ougon {
namespace {

namespace fs = std::filesystem;
using test::WriteFault;
using test::fileSizeLimit;
using test::readOnlyFolder;
using test::tinyFilesystem;

constexpr const char* kFile = "Co.Game.savedata.json";

class SaveFault : public ::testing::TestWithParam<WriteFault> {
protected:
    void SetUp() override {
        test::loadSmallMasters();
        save_dir = dir.path() / "save";
        fs::create_directory(save_dir);
    }
    void TearDown() override {
        SaveData::SetLocation({}, {});
        ::umount2(save_dir.c_str(), MNT_DETACH);  // only mounted by the tmpfs case
    }
    void startGame() {
        SaveData::SetLocation(save_dir.string(), kFile);
        UserData::init();
    }
    std::string file(const std::string& suffix = "") const { return (save_dir / kFile).string() + suffix; }
    bool leftTemporaryFiles() const {
        for (const auto& entry : fs::directory_iterator(save_dir)) {
            if (entry.path().extension() == ".tmp") return true;
        }
        return false;
    }

    test::TempDir dir;
    fs::path save_dir;
};

bool logged(const std::string& error) {
    for (const auto& line : DevLog::recent()) {
        if (line.error && line.text.find(error) != std::string::npos) return true;
    }
    return false;
}

TEST_P(SaveFault, PreviousFileIntactGamePlaysOnNextSaveWritesAll) {
    const WriteFault& fault = GetParam();
    std::string why;
    if (!fault.prepare(save_dir, why)) GTEST_SKIP() << why;

    startGame();
    UserData::gold = 1234;
    UserData::facility_data.at(FACILITY_TYPE::HUMAN).at(2).lv = 7;
    ASSERT_TRUE(UserData::save());
    const std::string good = test::readFile(file());

    fault.fail();
    UserData::gold = 99999;
    UserData::play_time = 50;
    DevLog::clearRecent();
    // No ASSERT until the fault is gone again: nothing may leave it behind.
    EXPECT_FALSE(UserData::save());
    EXPECT_FALSE(SaveData::LastSave().ok);
    EXPECT_TRUE(logged("セーブに失敗しました"));
    EXPECT_EQ(test::readFile(file()), good) << "the previous save is untouched";
    EXPECT_FALSE(leftTemporaryFiles());
    EXPECT_EQ(UserData::gold, 99999) << "the record in memory is untouched";
    EXPECT_EQ(UserData::play_time, 50);
    EXPECT_EQ(UserData::facility_data.at(FACILITY_TYPE::HUMAN).at(2).lv, 7);

    // The game plays on, and keeps trying at the next saves.
    UserData::calcAddGold();
    UserData::addGold(GOLD_TYPE::TAP);
    EXPECT_GT(UserData::gold, 99999);
    EXPECT_FALSE(UserData::save());
    EXPECT_FALSE(leftTemporaryFiles());

    fault.recover();
    const BigInt gold = UserData::gold;
    ASSERT_TRUE(UserData::save());
    EXPECT_EQ(SaveFile::decode(test::readFile(file(".bak"))).at("gold"), "1234") << "previous generation";
    startGame();
    EXPECT_EQ(UserData::gold, gold);
    EXPECT_EQ(UserData::play_time, 50);
    EXPECT_EQ(UserData::facility_data.at(FACILITY_TYPE::HUMAN).at(2).lv, 7);
}

// The previous generation cannot be put in place (a folder stands where the backup goes): that is
// logged and the save itself goes on; no temporary is left, also when the new file cannot be
// written either (then the backup is not even tried).
TEST_P(SaveFault, ABackupThatCannotBeReplacedLeavesNoTemporary) {
    const WriteFault& fault = GetParam();
    std::string why;
    if (!fault.prepare(save_dir, why)) GTEST_SKIP() << why;

    startGame();
    ASSERT_TRUE(UserData::save());
    fs::create_directories(file(".bak") + "/in-the-way");

    for (const bool write_fault : {false, true}) {
        SCOPED_TRACE(write_fault ? "the new file fails too" : "only the backup fails");
        const std::string before = test::readFile(file());
        if (write_fault) fault.fail();
        UserData::gold = write_fault ? 9999 : 5678;
        DevLog::clearRecent();
        const bool saved = UserData::save();
        if (write_fault) fault.recover();

        EXPECT_EQ(saved, !write_fault);
        // The previous generation is kept only once the new contents are on disk.
        EXPECT_EQ(logged("セーブデータのバックアップに失敗しました"), !write_fault);
        EXPECT_FALSE(leftTemporaryFiles());
        if (write_fault) {
            EXPECT_EQ(test::readFile(file()), before) << "the previous save is untouched";
        } else {
            EXPECT_EQ(SaveFile::decode(test::readFile(file())).at("gold"), "5678");
        }
    }
}

std::string faultTestName(std::size_t index) {
    const char* names[] = {"FileSizeLimit", "FullTinyFilesystem", "ReadOnlyFolder"};
    return names[index];
}

INSTANTIATE_TEST_SUITE_P(WriteFaults, SaveFault, ::testing::Values(fileSizeLimit(), tinyFilesystem(), readOnlyFolder()),
                         [](const auto& info) { return faultTestName(info.index); });

// Nothing to clean up in a read-only folder is nothing to complain about at every start.
TEST(SaveFaultReadOnly, AStartInAReadOnlyFolderLogsNoFailedCleanUp) {
    test::loadSmallMasters();
    test::TempDir dir;
    const WriteFault fault = readOnlyFolder();
    std::string why;
    if (!fault.prepare(dir.path(), why)) GTEST_SKIP() << why;
    SaveData::SetLocation(dir.path().string(), kFile);
    UserData::init();
    ASSERT_TRUE(UserData::save());
    fault.fail();
    DevLog::clearRecent();
    SaveData::SetLocation(dir.path().string(), kFile);
    UserData::init();
    for (const auto& line : DevLog::recent()) EXPECT_FALSE(line.error) << line.text;
    SaveData::SetLocation({}, {});
    fault.recover();
    ::umount2(dir.path().c_str(), MNT_DETACH);
}

}  // namespace
}  // namespace ougon
