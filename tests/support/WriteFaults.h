#pragma once
// Ways of making the writes into a save folder fail, as players' machines make them: a file size
// limit, a full filesystem, a read-only folder. The last two need a mount namespace of their own
// (root, or a user namespace); prepare() says when this machine cannot.

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace ougon::test {

namespace fs = std::filesystem;

// One way of making the writes into a save directory fail.
struct WriteFault {
    const char* name;
    // Readies `dir` before anything is saved; false (with a reason) when this machine cannot.
    std::function<bool(const fs::path& dir, std::string& why)> prepare;
    std::function<void()> fail;
    std::function<void()> recover;
};

// Files may grow to a few bytes only: every write of a save fails with EFBIG.
inline WriteFault fileSizeLimit() {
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
inline WriteFault tinyFilesystem() {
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
inline WriteFault readOnlyFolder() {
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

}  // namespace ougon::test
