#pragma once
// One game per data folder: an advisory lock (flock) on a lock file in the folder, held as long
// as the object lives. A second game on the same folder would race the first one's saves (the
// same files, each start setting aside what the other could not yet write), so it must not start.

#include <memory>
#include <stdexcept>
#include <string>

namespace ougon {

// Another game holds the folder. what() is the notice for the player.
class AlreadyRunning : public std::runtime_error {
public:
    AlreadyRunning() : std::runtime_error("another game holds the data folder") {}
};

class FolderLock {
public:
    static constexpr const char* FILE_NAME = "ougon.lock";

    // Locks `dir`. AlreadyRunning when another process holds it. Where there is no locking (a
    // read-only folder, a filesystem without flock, a folder in the lock file's place) the game
    // still starts: the object then holds nothing, that is logged, and the player is told.
    static std::unique_ptr<FolderLock> take(const std::string& dir);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace ougon
