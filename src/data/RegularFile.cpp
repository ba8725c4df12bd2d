#include "data/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace ougon {

namespace {
[[noreturn]] void fail(int err, const std::string& what, const std::string& path) {
    throw std::system_error(err, std::generic_category(), what + " " + path);
}

void requireRegular(const struct stat& st, std::size_t max_bytes, const std::string& path) {
    if (!S_ISREG(st.st_mode)) fail(EINVAL, "not a regular file:", path);
    if (static_cast<unsigned long long>(st.st_size) > max_bytes) fail(EFBIG, "too large to be a save:", path);
}
}  // namespace

std::string RegularFile::read(const std::string& path, std::size_t max_bytes) {
    // Checked before opening too: opening a device can have effects of its own.
    struct stat named{};
    if (::stat(path.c_str(), &named) != 0) fail(errno, "cannot open", path);
    requireRegular(named, max_bytes, path);

    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) fail(errno, "cannot open", path);
    std::string out;
    try {
        // What was opened may have been swapped in after the check.
        struct stat opened{};
        if (::fstat(fd, &opened) != 0) fail(errno, "cannot read", path);
        requireRegular(opened, max_bytes, path);
        out.resize(static_cast<std::size_t>(opened.st_size));
        std::size_t got = 0;
        // One byte more than allowed is asked for, to see a file that grew meanwhile.
        while (true) {
            if (got == out.size()) out.resize(std::min(max_bytes + 1, out.size() + 65536));
            const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0) {
                if (errno == EINTR) continue;
                fail(errno, "cannot read", path);
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
            if (got > max_bytes) fail(EFBIG, "too large to be a save:", path);
        }
        out.resize(got);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return out;
}

}  // namespace ougon
