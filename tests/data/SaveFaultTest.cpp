// Saving when the disk is full or writes fail: the previous file stays intact, the failure is
// logged and reported, the player record in memory is untouched and the game plays on, and the
// next save after the fault is gone writes everything.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include "core/UserData.h"
#include "data/Mst.h"
#include "data/SaveData.h"
#include "data/TempDir.h"
#include "platform/Services.h"
#include "data/SmallMasters.h"

namespace ougon {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFile = "Co.Game.savedata.json";

// One way of making the writes into a save directory fail.
struct WriteFault {
    const char* name;
    // Readies `dir` before anything is saved; false (with a reason) when this machine cannot.
    std::function<bool(const fs::path& dir, std::string& why)> prepare;
    std::function<void()> fail;
    std::function<void()> recover;
};

// Files may grow to a few bytes only: every write of a save fails with EFBIG.
WriteFault fileSizeLimit() {
    static rlimit old{};
    static void (*old_handler)(int) = nullptr;
    return {"file size limit",
            [](const fs::path&, std::string&) { return true; },
            [] {
                getrlimit(RLIMIT_FSIZE, &old);
                old_handler = std::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
                rlimit tiny = old;
                tiny.rlim_cur = 16;
                setrlimit(RLIMIT_FSIZE, &tiny);
            },
            [] {
                setrlimit(RLIMIT_FSIZE, &old);
                std::signal(SIGXFSZ, old_handler);
            }};
}

// A real filesystem of 256 KiB, mounted in a mount namespace of this process only, filled up.
WriteFault tinyFilesystem() {
    static fs::path filler;
    return {"full tmpfs of 256 KiB",
            [](const fs::path& dir, std::string& why) {
                if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                    mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") != 0) {
                    why = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
                    return false;
                }
                filler = dir / "filler";
                return true;
            },
            [] {
                const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                const std::string block(4096, 'x');
                while (::write(fd, block.data(), block.size()) > 0) {
                }
                ::close(fd);
            },
            [] { fs::remove(filler); }};
}

// The folder bound onto itself in a mount namespace of this process only, then made read-only.
WriteFault readOnlyFolder() {
    static fs::path folder;
    const auto remount = [](unsigned long flags) {
        if (mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | flags, nullptr) != 0)
            ADD_FAILURE() << "remount: " << std::strerror(errno);
    };
    return {"read-only folder",
            [](const fs::path& dir, std::string& why) {
                if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                    mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0) {
                    why = std::string("cannot bind a folder here: ") + std::strerror(errno);
                    return false;
                }
                folder = dir;
                return true;
            },
            [remount] { remount(MS_RDONLY); }, [remount] { remount(0); }};
}

class SaveFault : public ::testing::TestWithParam<WriteFault> {
protected:
    void SetUp() override {
        test::loadSmallMasters();
        save_dir_ = dir_.path() / "save";
        fs::create_directory(save_dir_);
    }
    void TearDown() override {
        SaveData::SetLocation({}, {});
        ::umount2(save_dir_.c_str(), MNT_DETACH);  // only mounted by the tmpfs case
    }
    void startGame() {
        SaveData::SetLocation(save_dir_.string(), kFile);
        UserData::init();
    }
    std::string file(const std::string& suffix = "") const { return (save_dir_ / kFile).string() + suffix; }
    bool leftTemporaryFiles() const {
        for (const auto& entry : fs::directory_iterator(save_dir_)) {
            if (entry.path().extension() == ".tmp") return true;
        }
        return false;
    }

    test::TempDir dir_;
    fs::path save_dir_;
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
    if (!fault.prepare(save_dir_, why)) GTEST_SKIP() << why;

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
// logged and the save itself goes on; the backup's temporary is gone, also when the new file
// cannot be written either.
TEST_P(SaveFault, ABackupThatCannotBeReplacedLeavesNoTemporary) {
    const WriteFault& fault = GetParam();
    std::string why;
    if (!fault.prepare(save_dir_, why)) GTEST_SKIP() << why;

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
        EXPECT_TRUE(logged("セーブデータのバックアップに失敗しました"));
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
