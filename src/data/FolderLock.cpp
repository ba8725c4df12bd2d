#include "data/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "base/DevLog.h"

namespace ougon {

std::unique_ptr<FolderLock> FolderLock::take(const std::string& dir) {
    const std::string path = (dir.empty() || dir.back() == '/' ? dir : dir + "/") + FILE_NAME;
    // Read-only: flock needs no more, and a file open for writing would keep the folder's
    // filesystem from being remounted read-only.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        DevLog::error("データフォルダをロックできません: " + path + ": " + std::strerror(errno));
        return std::unique_ptr<FolderLock>(new FolderLock(-1));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) throw AlreadyRunning();
        DevLog::error("データフォルダをロックできません: " + path + ": " + std::strerror(err));
        return std::unique_ptr<FolderLock>(new FolderLock(-1));
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
    // Closing the file releases the lock; the file stays for the next start.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace ougon
