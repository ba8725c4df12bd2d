/*
 * Checks on real files in a temporary folder how saved values are set, read back, written and
 * recovered. Most tests go through the static SaveData calls: set texts, save, reopen the folder,
 * then look at the values, the load report and the bytes on disk. Failures are staged from
 * outside, with damaged files, leftover temporary files or something standing where the write must
 * go. The last tests build a SaveStore directly and replace the storage sync with one ended by
 * hand. The static store and the sync backend outlive a test, so both are put back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <vector>
#include <unistd.h>

#include "base/DevLog.h"
#include "core/PlayerRecords.h"
#include "data/DurableFile.h"
#include "data/SaveData.h"
#include "platform/StorageSync.h"
#include "support/TempDir.h"

namespace ougon {
namespace {

namespace fs = std::filesystem;

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override { reopen(); }
    void TearDown() override { SaveData::SetLocation({}, {}); }

    // A fresh store over the same directory, as at the next start of the game.
    void reopen() { SaveData::SetLocation(dir.path().string(), kName); }
    std::string file() const { return dir.file(kName); }
    std::string plaintextOnDisk() const { return SaveFile::decodeToPlaintext(test::readFile(file())); }
    std::vector<fs::path> filesNamed(const std::string& prefix) const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
        }
        return out;
    }
    // Writes past the store, as if an earlier run had left the file. The store knows nothing of it
    // until reopen() loads it.
    void writeGoodFile(const std::string& path, const std::string& value) {
        SaveMap map;
        map["gold"] = value;
        test::writeFile(path, SaveFile::encode(map));
    }

    static constexpr const char* kName = "Co.Game.savedata.json";
    test::TempDir dir;
};

// Reading a default must not create a file. The save then writes although no value was ever set,
// since there is no file yet that could already hold this state.
TEST_F(SaveStoreTest, FirstStartHasNoFileUntilSave) {
    EXPECT_EQ(SaveData::GetString("gold", "0"), "0");
    EXPECT_EQ(SaveData::LoadReport().state, SaveLoadState::NoFile);
    EXPECT_FALSE(fs::exists(file()));
    SaveData::Save();
    EXPECT_TRUE(fs::exists(file()));
    EXPECT_EQ(SaveData::FilePath(), file());
}

TEST_F(SaveStoreTest, ReplacingAKeyKeepsItsPlace) {
    SaveData::SetInt("a", 1);
    SaveData::SetInt("b", 2);
    SaveData::SetInt("a", 3);
    SaveData::Save();
    // Keys keep the order in which they were first set: a, b and then a again gives a before b,
    // with the newer 3 in the first place.
    EXPECT_EQ(plaintextOnDisk(), R"({"keys":["a","b"],"values":["3","2"]})");
    const std::string bytes = test::readFile(file());
    // The file starts with the three bytes of the UTF-8 byte order mark and holds one line break,
    // at its end.
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(bytes.back(), '\n');
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 1);

    reopen();
    EXPECT_EQ(SaveData::Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SaveData::GetInt("a"), 3);
    EXPECT_EQ(SaveData::LoadReport().state, SaveLoadState::Loaded);
}

TEST_F(SaveStoreTest, GettersFallBackAsTheGameExpects) {
    SaveData::SetString("n", "abc");
    // A key that is present but does not read as a number gives 0, not the caller's default of 5.
    // The default is for a missing key, and the floats below follow the same rule.
    EXPECT_EQ(SaveData::GetInt("n", 5), 0);
    EXPECT_EQ(SaveData::GetInt("missing", 5), 5);
    EXPECT_EQ(SaveData::GetFloat("n", 2.f), 0.f);
    EXPECT_EQ(SaveData::GetFloat("missing", 2.f), 2.f);
    SaveData::SetFloat("half", 0.5f);
    SaveData::SetFloat("one", 1.f);
    EXPECT_EQ(SaveData::GetString("half"), "0.5");
    EXPECT_EQ(SaveData::GetString("one"), "1");
    EXPECT_EQ(SaveData::GetFloat("half"), 0.5f);

    // Neither 9 nor 4 is a value that an empty record would have, so the checks can tell the
    // fallback from a default.
    const FacilityData fallback{9, 4};
    EXPECT_EQ(SaveData::GetClass("missing", fallback).lv, 4);
    SaveData::SetString("f", R"({"no":3})");
    const FacilityData read = SaveData::GetClass("f", fallback);
    EXPECT_EQ(read.no, 3);
    // A record that reads but lacks a field gets 0 for it, not the 4 of the fallback. The fallback
    // replaces a record as a whole, when the key is missing or the text is not JSON.
    EXPECT_EQ(read.lv, 0);
    SaveData::SetString("broken", "{not json");
    EXPECT_EQ(SaveData::GetClass("broken", fallback).no, 9);

    SaveData::SetList("list", std::vector<int>{1, 2, 3});
    EXPECT_EQ(SaveData::GetString("list"), R"({"target":[1,2,3]})");
    EXPECT_EQ(SaveData::GetList("list", std::vector<int>{}), (std::vector<int>{1, 2, 3}));
    SaveData::SetList("records", std::vector<FacilityData>{{1, 2}});
    EXPECT_EQ(SaveData::GetString("records"), R"({"target":[{"no":1,"lv":2}]})");
    EXPECT_EQ(SaveData::GetList("none", std::vector<int>{7}), (std::vector<int>{7}));

    EXPECT_TRUE(SaveData::ContainsKey("n"));
    SaveData::Remove("n");
    EXPECT_FALSE(SaveData::ContainsKey("n"));
    // Asking whether the empty key exists just says no, while the getters and Remove throw for it.
    EXPECT_FALSE(SaveData::ContainsKey(""));
}

TEST_F(SaveStoreTest, AListThatDoesNotReadGivesTheDefaultAndTheLogSaysWhichAndWhy) {
    struct Case {
        const char* stored;
        const char* why;  // part of the logged line after the key
    };
    const Case cases[] = {
        {R"({"target":[1,"two",3]})", "type must be number"},
        {R"({"target":5})", "\"target\" is no array"},
        {R"({"list":[1,2]})", "\"target\" is no array"},
        {R"([1,2])", ""},  // no object at all: the value itself is unreadable
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SaveData::SetString("ranks", c.stored);
        // Quiet still records entries, as recent() shows below. It is switched off again before
        // the ASSERT, which would leave the test at once and keep the log quiet for the tests that
        // follow.
        DevLog::setQuiet(true);
        DevLog::clearRecent();
        EXPECT_EQ(SaveData::GetList("ranks", std::vector<int>{7}), (std::vector<int>{7}));
        DevLog::setQuiet(false);
        ASSERT_FALSE(DevLog::recent().empty());
        const DevLog::Entry& line = DevLog::recent().back();
        EXPECT_TRUE(line.error);
        EXPECT_NE(line.text.find("ranks"), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(c.why), std::string::npos) << line.text;
    }
}

TEST_F(SaveStoreTest, EmptyKeysAreRejected) {
    // Caught by hand because the message text is checked too; EXPECT_THROW, used for the other
    // calls, looks at the type alone.
    try {
        SaveData::SetString("", "x");
        FAIL() << "accepted an empty key";
    } catch (const SaveKeyError& e) {
        EXPECT_STREQ(e.what(), "invalid key!!");
    }
    EXPECT_THROW(SaveData::GetInt(""), SaveKeyError);
    EXPECT_THROW(SaveData::GetClass("", FacilityData{}), SaveKeyError);
    EXPECT_THROW(SaveData::Remove(""), SaveKeyError);
    EXPECT_TRUE(SaveData::Keys().empty());
}

TEST_F(SaveStoreTest, ClearTouchesTheFileOnlyAtTheNextSave) {
    SaveData::SetString("gold", "1500");
    SaveData::Save();
    const std::string before = test::readFile(file());
    // Clear empties the values in memory. The file keeps its old bytes until a save, which then
    // writes empty lists and does not delete it.
    SaveData::Clear();
    EXPECT_EQ(test::readFile(file()), before);
    SaveData::Save();
    EXPECT_EQ(plaintextOnDisk(), R"({"keys":[],"values":[]})");
}

TEST_F(SaveStoreTest, ThePreviousGenerationIsKeptBeside) {
    SaveData::SetString("gold", "1");
    SaveData::Save();
    SaveData::SetString("gold", "2");
    SaveData::Save();
    // The second save moved the first one's content into the backup, so the backup is one save
    // behind: 1 there, 2 in the file.
    EXPECT_EQ(SaveFile::decode(test::readFile(file() + ".bak")).at("gold"), "1");
    EXPECT_EQ(SaveFile::decode(test::readFile(file())).at("gold"), "2");
    EXPECT_FALSE(fs::exists(DurableFile::tempPath(file())));
}

TEST_F(SaveStoreTest, ATempFileLeftByACrashIsIgnoredAndRemoved) {
    // A crash while the new file or the backup copy was being written: this process's name, a
    // process's that has ended, and the name earlier versions used.
    const std::string ended = ".999999999.tmp";  // above any process id
    for (const std::string& temp : {DurableFile::tempPath(file()), DurableFile::tempPath(file() + ".bak"),
                                    file() + ended, file() + ".bak" + ended, file() + ".tmp", file() + ".bak.tmp"}) {
        SCOPED_TRACE(temp);
        writeGoodFile(file(), "777");
        // This text does not decode. Had the load used the temporary file in any way, gold would
        // not be 777 or the state would not be Loaded.
        test::writeFile(temp, "\xEF\xBB\xBFhalf-writ");
        reopen();
        EXPECT_EQ(SaveData::GetString("gold"), "777");
        EXPECT_EQ(SaveData::LoadReport().state, SaveLoadState::Loaded);
        EXPECT_TRUE(SaveData::LoadReport().removed_temp);
        EXPECT_FALSE(fs::exists(temp));
    }
}

// Two games on a folder that cannot be locked: each writes its own temporary file, and a start
// leaves the other's, whose save may be under way.
TEST_F(SaveStoreTest, ARunningGamesTempFileStays) {
    // The parent process is alive while the test runs and has another id than this one, so its
    // number stands for a second game that is still running.
    const std::string other = file() + "." + std::to_string(::getppid()) + ".tmp";
    EXPECT_NE(other, DurableFile::tempPath(file()));
    test::writeFile(other, "being written");
    reopen();
    EXPECT_FALSE(SaveData::LoadReport().removed_temp);
    SaveData::SetString("gold", "5");
    SaveData::Save();
    EXPECT_TRUE(SaveData::LastSave().ok);
    EXPECT_EQ(test::readFile(other), "being written");
}

TEST_F(SaveStoreTest, ACorruptFileIsKeptAsideAndTheBackupUsed) {
    const std::string garbage = "\xEF\xBB\xBFthis is not a save\n";
    test::writeFile(file(), garbage);
    writeGoodFile(file() + ".bak", "500");
    reopen();
    EXPECT_EQ(SaveData::GetString("gold"), "500");
    const SaveLoadReport& report = SaveData::LoadReport();
    EXPECT_EQ(report.state, SaveLoadState::RestoredBackup);
    EXPECT_FALSE(report.problem.empty());
    EXPECT_TRUE(report.needsNotice());
    ASSERT_EQ(report.kept_aside.size(), 1u);
    EXPECT_EQ(test::readFile(report.kept_aside[0]), garbage);
    // The damaged file was moved away, not copied, so its path is free. The save that follows
    // therefore finds no previous file to turn into a backup, and the good backup of 500 is not
    // replaced by garbage.
    EXPECT_FALSE(fs::exists(file()));

    // Saving writes a new file and leaves the good backup alone.
    SaveData::SetString("gold", "600");
    SaveData::Save();
    EXPECT_EQ(SaveFile::decode(test::readFile(file())).at("gold"), "600");
    EXPECT_EQ(SaveFile::decode(test::readFile(file() + ".bak")).at("gold"), "500");
    EXPECT_EQ(test::readFile(report.kept_aside[0]), garbage);
}

TEST_F(SaveStoreTest, UnreadableFilesAreNeverOverwritten) {
    // Twice in the same second: the second one gets its own name.
    const std::string dup_bytes = SaveFile::encodePlaintext(R"({"keys":["a","a"],"values":["1","2"]})");
    // The key a stands twice with different values, so the whole file counts as unreadable instead
    // of one value being chosen. With no backup present the store starts empty.
    for (int round = 0; round < 2; ++round) {
        test::writeFile(file(), dup_bytes);
        reopen();
        EXPECT_EQ(SaveData::LoadReport().state, SaveLoadState::StartedEmpty);
        EXPECT_TRUE(SaveData::Keys().empty());
    }
    const auto aside = filesNamed(std::string(kName) + ".broken-");
    ASSERT_EQ(aside.size(), 2u);
    for (const auto& p : aside) EXPECT_EQ(test::readFile(p.string()), dup_bytes);
}

TEST_F(SaveStoreTest, AnUnreadableBackupIsKeptAsideToo) {
    test::writeFile(file(), "broken");
    test::writeFile(file() + ".bak", "also broken");
    reopen();
    EXPECT_EQ(SaveData::LoadReport().state, SaveLoadState::StartedEmpty);
    EXPECT_EQ(SaveData::LoadReport().kept_aside.size(), 2u);
    EXPECT_FALSE(fs::exists(file() + ".bak"));
}

// With neither file present the state is NoFile. A backup alone shows that there was a save
// before, so it is loaded and reported as restored.
TEST_F(SaveStoreTest, AMissingFileWithABackupResumesFromTheBackup) {
    writeGoodFile(file() + ".bak", "42");
    reopen();
    EXPECT_EQ(SaveData::LoadReport().state, SaveLoadState::RestoredBackup);
    EXPECT_EQ(SaveData::GetString("gold"), "42");
}

TEST_F(SaveStoreTest, AFailedWriteKeepsTheOldFileAndIsReported) {
    SaveData::SetString("gold", "1");
    SaveData::Save();
    const std::string good = test::readFile(file());

    // A directory where the temporary file must go: the write cannot even start.
    fs::create_directory(DurableFile::tempPath(file()));
    SaveData::SetString("gold", "2");
    // A failed save does not throw. The caller learns of it from LastSave(), and the new value
    // stays in memory.
    EXPECT_NO_THROW(SaveData::Save());
    EXPECT_FALSE(SaveData::LastSave().ok);
    EXPECT_FALSE(SaveData::LastSave().error.empty());
    EXPECT_EQ(test::readFile(file()), good);
    EXPECT_EQ(SaveData::GetString("gold"), "2");  // still in memory for the next try

    fs::remove(DurableFile::tempPath(file()));
    SaveData::Save();
    EXPECT_TRUE(SaveData::LastSave().ok);
    EXPECT_EQ(SaveFile::decode(test::readFile(file())).at("gold"), "2");
}

TEST_F(SaveStoreTest, AFullDiskKeepsTheOldFile) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    SaveData::SetString("gold", "1");
    SaveData::Save();
    const std::string good = test::readFile(file());

    // The temporary file leads to a device that is always full: every write fails with ENOSPC.
    fs::create_symlink("/dev/full", DurableFile::tempPath(file()));
    SaveData::SetString("gold", std::string(100000, '9'));
    SaveData::Save();
    EXPECT_FALSE(SaveData::LastSave().ok);
    EXPECT_NE(SaveData::LastSave().error.find("space"), std::string::npos) << SaveData::LastSave().error;
    EXPECT_EQ(test::readFile(file()), good);
    EXPECT_FALSE(fs::exists(fs::symlink_status(DurableFile::tempPath(file()))));
}

// The file's identity: every write puts a new file in its place.
ino_t inode(const std::string& path) {
    struct stat st{};
    // A missing file gives 0, so a file that vanished also counts as changed when compared with
    // the first inode.
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(SaveStoreTest, ASaveOfTheTextsLastWrittenWritesNothing) {
    const struct {
        const char* what;
        std::function<void()> between;  // after a first save of gold 1
        bool writes;
    } cases[] = {
        {"nothing set", [] {}, false},
        {"the same text set again", [] { SaveData::SetString("gold", "1"); }, false},
        {"a text changed", [] { SaveData::SetString("gold", "2"); }, true},
        {"a key added", [] { SaveData::SetString("tap_count", "0"); }, true},
        {"a key removed", [] { SaveData::Remove("gold"); }, true},
        {"a background save still queued or under way",
         [] {
             // The value 3 may not be on disk yet when the plain Save comes. That Save must not
             // take it for already written: a new file has to be in place once it returns.
             SaveData::SetString("gold", "3");
             SaveData::SaveInBackground();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the file, the first save of the case must write whatever the store holds, even
        // where a backup from an earlier case is restored with the same gold.
        fs::remove(file());
        reopen();
        SaveData::SetString("gold", "1");
        SaveData::Save();
        const ino_t first = inode(file());
        c.between();
        SaveData::Save();
        EXPECT_TRUE(SaveData::LastSave().ok);
        EXPECT_EQ(inode(file()) != first, c.writes);
    }
}

// The comparison that skips unchanged saves must be with the texts that reached the disk, not with
// those last tried. Otherwise the retry would write nothing and the file would stay at 1.
TEST_F(SaveStoreTest, AfterAFailedSaveTheSameTextsAreWrittenAgain) {
    SaveData::SetString("gold", "1");
    SaveData::Save();
    fs::create_directory(DurableFile::tempPath(file()));  // the write cannot start
    SaveData::SetString("gold", "2");
    SaveData::Save();
    ASSERT_FALSE(SaveData::LastSave().ok);
    fs::remove(DurableFile::tempPath(file()));
    SaveData::Save();  // nothing changed since the failed one
    EXPECT_TRUE(SaveData::LastSave().ok);
    EXPECT_EQ(SaveFile::decode(test::readFile(file())).at("gold"), "2");
}

TEST_F(SaveStoreTest, ADataDirectoryThatCannotBeMadeIsReported) {
    test::writeFile(dir.file("taken"), "a file, not a directory");
    SaveData::SetLocation(dir.file("taken") + "/sub", kName);
    SaveData::SetString("gold", "1");
    SaveData::Save();
    EXPECT_FALSE(SaveData::LastSave().ok);
}

TEST_F(SaveStoreTest, TheStoreSavesPendingChangesWhenItGoes) {
    SaveData::SetString("gold", "9");
    reopen();  // drops the store without saving
    EXPECT_FALSE(fs::exists(file()));
    {
        // No save is called: the destructor at the end of the block writes the edit. This differs
        // from SetLocation above, which drops the static store with its changes.
        SaveStore store(dir.path().string() + "/", kName, false);
        store.edit()["gold"] = "10";
    }
    EXPECT_EQ(SaveFile::decode(test::readFile(file())).at("gold"), "10");
}

// Where files last only after a sync (the browser's storage): the syncs the saves start, ended
// by hand.
class DeferredSync {
public:
    // The backend holds a pointer to this object, so it must stay where it is and outlive the
    // stores that may still sync. The tests declare it before the store, which is then destroyed
    // first.
    DeferredSync() {
        StorageSync::setBackend([this](StorageSync::Done done) { waiting_.push_back(std::move(done)); });
    }
    ~DeferredSync() { StorageSync::setBackend({}); }
    std::size_t waiting() const { return waiting_.size(); }
    // Ends the sync that has waited longest; called without an argument it reports success. There
    // must be one waiting, since taking the front of an empty vector is undefined. The callback is
    // taken out of the list before it runs, so one that starts another sync finds the list in
    // order.
    void end(const std::string& error = {}) {
        StorageSync::Done done = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
        done(error);
    }

private:
    std::vector<StorageSync::Done> waiting_;
};

TEST_F(SaveStoreTest, EverySaveStartsAStorageSyncAndASyncThatFailsIsAFailedSave) {
    DeferredSync sync;
    // Held in an optional so that the test can destroy the store at a chosen point, while the sync
    // backend is still there to record what its last save starts.
    std::optional<SaveStore> store(std::in_place, dir.path().string() + "/", kName);
    store->edit()["gold"] = "1";
    EXPECT_TRUE(store->save());
    EXPECT_EQ(sync.waiting(), 1u);
    EXPECT_TRUE(store->syncing());
    sync.end();
    // The end of a sync is only noted when it happens. This call takes the result in and updates
    // syncing() and lastSave().
    store->collectBackgroundSave();
    EXPECT_FALSE(store->syncing());
    EXPECT_TRUE(store->lastSave().ok);

    store->edit()["gold"] = "2";
    store->save();
    sync.end("quota exceeded");
    EXPECT_TRUE(store->lastSave().ok);  // told only when the game looks, on its own thread
    store->collectBackgroundSave();
    EXPECT_FALSE(store->lastSave().ok);
    EXPECT_NE(store->lastSave().error.find("quota exceeded"), std::string::npos) << store->lastSave().error;

    // Not known to last: the store saves once more when it goes, and that save syncs too.
    store.reset();
    EXPECT_EQ(sync.waiting(), 1u);
}

TEST_F(SaveStoreTest, ALoadThatSetsAFileAsideSyncsThatToo) {
    DeferredSync sync;
    test::writeFile(file(), "not a save");
    {
        SaveStore store(dir.path().string() + "/", kName);
        EXPECT_EQ(store.loadReport().kept_aside.size(), 1u);
        EXPECT_EQ(sync.waiting(), 1u);
        // Without this the store could save as it is destroyed, and that save would start a second
        // sync and spoil the count below.
        store.discardChanges();
    }
    SaveStore again(dir.path().string() + "/", kName);  // nothing left to set aside
    EXPECT_EQ(sync.waiting(), 1u);
}

TEST_F(SaveStoreTest, ABackgroundSaveSyncsOnceItIsWrittenAndAFailedWriteStartsNoSync) {
    DeferredSync sync;
    SaveStore store(dir.path().string() + "/", kName);
    store.edit()["gold"] = "1";
    store.saveInBackground();
    // Waits until the background write is done. The sync starts after the write, so counting it
    // before this point would depend on timing.
    store.flush();
    EXPECT_EQ(sync.waiting(), 1u);
    sync.end();

    fs::create_directory(DurableFile::tempPath(file()));
    store.edit()["gold"] = "2";
    EXPECT_FALSE(store.save());
    EXPECT_EQ(sync.waiting(), 0u);
    // The edit to 2 is still unsaved, so the store tries again when it is destroyed at the end of
    // the test. Removing the directory lets that write through, and the backend, declared earlier,
    // is still there for its sync.
    fs::remove(DurableFile::tempPath(file()));
}

}  // namespace
}  // namespace ougon
