// The background save: the writer thread writes the newest save handed over, its outcome comes
// back to the caller's thread, and the synchronous paths (save, the store going) never lose the
// newest state to a background write.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "base/DevLog.h"
#include "data/DurableFile.h"
#include "data/SaveData.h"
#include "data/SaveWriter.h"
#include "support/TempDir.h"

namespace ougon {
namespace {

namespace fs = std::filesystem;

// A writer whose writes wait at a gate, recording the "n" of each store they were given.
class GatedWrites {
public:
    SaveWriter::Write write() {
        return [this](const SaveEntries& entries, bool) {
            std::unique_lock lock(mutex_);
            written_.push_back(entries.at(0).second);
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
            return SaveWriteReport{};
        };
    }
    void waitForWrites(size_t n) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return written_.size() >= n; });
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    std::vector<std::string> written() {
        std::lock_guard lock(mutex_);
        return written_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    std::vector<std::string> written_;
};

SaveMap store(const std::string& n) {
    SaveMap map;
    map["n"] = n;
    return map;
}

TEST(SaveWriterTest, SavesHandedOverDuringAWriteAreSupersededByTheNewest) {
    GatedWrites gate;
    SaveWriter writer(gate.write());
    writer.submit(store("1"), true);
    gate.waitForWrites(1);  // the first is being written
    for (const char* n : {"2", "3", "4"}) writer.submit(store(n), true);
    gate.open();
    writer.waitIdle();
    EXPECT_EQ(gate.written(), (std::vector<std::string>{"1", "4"}));
    EXPECT_TRUE(writer.takeOutcome().has_value());
    EXPECT_FALSE(writer.takeOutcome().has_value()) << "an outcome is taken once";
}

TEST(SaveWriterTest, ACancelledSaveIsNotWrittenAndAQueuedOneIsWrittenBeforeTheWriterGoes) {
    GatedWrites gate;
    {
        SaveWriter writer(gate.write());
        writer.submit(store("1"), true);
        gate.waitForWrites(1);
        writer.submit(store("2"), true);
        EXPECT_TRUE(writer.cancelPending());
        EXPECT_FALSE(writer.cancelPending());
        writer.submit(store("3"), true);
        gate.open();
    }
    EXPECT_EQ(gate.written(), (std::vector<std::string>{"1", "3"}));
}

class BackgroundSaveTest : public ::testing::Test {
protected:
    std::string file() const { return dir.file(kName); }
    std::string onDisk(const char* key) const {
        return SaveFile::decode(test::readFile(file())).at(key);
    }
    static bool logged(std::string_view text) {
        for (const auto& entry : DevLog::recent())
            if (entry.error && entry.text.find(text) != std::string::npos) return true;
        return false;
    }
    SaveStore open() const { return SaveStore(dir.path().string() + "/", kName, false); }

    static constexpr const char* kName = "Co.Game.savedata.json";
    test::TempDir dir;
};

// The synchronous save and the store going are what quitting and the tests rely on: each writes
// the newest state, whatever the writer still had queued or under way.
TEST_F(BackgroundSaveTest, TheNewestStateIsOnDiskAfterASaveOrTheStoreGoing) {
    {
        SaveStore store = open();
        store.edit()["gold"] = "1";
        store.saveInBackground();
        store.edit()["gold"] = "2";
        store.saveInBackground();
        store.edit()["gold"] = "3";
        EXPECT_TRUE(store.save());
        EXPECT_EQ(onDisk("gold"), "3");

        store.edit()["gold"] = "4";
        store.saveInBackground();
        store.flush();
        EXPECT_EQ(onDisk("gold"), "4");

        store.edit()["gold"] = "5";
        store.saveInBackground();
    }
    EXPECT_EQ(onDisk("gold"), "5");
}

TEST_F(BackgroundSaveTest, AFailureIsLoggedWhenTakenAndTheNextSaveTriesAgain) {
    DevLog::setQuiet(true);
    {
        SaveStore store = open();
        store.edit()["gold"] = "1";
        ASSERT_TRUE(store.save());
        // Every write of the temporary file fails with ENOSPC (the failed save removes the link).
        fs::create_symlink("/dev/full", DurableFile::tempPath(file()));
        store.edit()["gold"] = std::string(100000, '9');
        DevLog::clearRecent();
        store.saveInBackground();
        store.flush();
        EXPECT_FALSE(store.lastSave().ok);
        EXPECT_TRUE(logged("セーブに失敗しました: "));
        EXPECT_EQ(onDisk("gold"), "1") << "the previous file stays";
    }
    // Still unsaved: the store writes it as it goes.
    EXPECT_EQ(onDisk("gold"), std::string(100000, '9'));
    DevLog::setQuiet(false);
}

}  // namespace
}  // namespace ougon
