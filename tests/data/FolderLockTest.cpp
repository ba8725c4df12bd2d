// One game per data folder: the lock refuses a second holder until the first lets go, and a
// folder where nothing can be locked does not keep the game from starting.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "data/FolderLock.h"
#include "support/TempDir.h"

namespace ougon {
namespace {

TEST(FolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    test::TempDir dir;
    auto first = FolderLock::take(dir.path().string());
    ASSERT_TRUE(first->held());
    // Each take opens the file anew, and flock refuses a second open file even in one process.
    EXPECT_THROW(FolderLock::take(dir.path().string()), AlreadyRunning);
    EXPECT_THROW(FolderLock::take(dir.path().string() + "/"), AlreadyRunning);
    first.reset();
    EXPECT_TRUE(FolderLock::take(dir.path().string())->held());
}

TEST(FolderLock, WithoutALockFileTheGameStillStarts) {
    test::TempDir dir;
    // A directory in the lock file's place: it cannot be opened for writing.
    std::filesystem::create_directory(dir.file(FolderLock::FILE_NAME));
    std::unique_ptr<FolderLock> lock;
    EXPECT_NO_THROW(lock = FolderLock::take(dir.path().string()));
    EXPECT_FALSE(lock->held());
}

}  // namespace
}  // namespace ougon
