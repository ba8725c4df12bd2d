#include "data/DurableFile.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "base/Clock.h"

namespace ougon {

namespace {
[[noreturn]] void fail(const std::string& what, const std::string& path, int err = errno) {
    throw std::system_error(err, std::generic_category(), what + " " + path);
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

std::string directoryOf(const std::string& path) {
    const auto parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

void fsyncDirectory(const std::string& dir) {
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0 || ::fsync(fd.get()) != 0) fail("cannot sync directory", dir);
}

void writeAll(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("cannot write", path);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// A temporary file beside the file it is to replace. Whatever fails between its creation and the
// rename, it is removed again, so a failed save leaves nothing behind.
class TempFile {
public:
    explicit TempFile(std::string path) : path_(std::move(path)) {}
    ~TempFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& path() const { return path_; }

    // Writes a complete new file here.
    void write(std::string_view bytes, bool durable) {
        Fd fd(::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        if (fd.get() < 0) fail("cannot create", path_);
        writeAll(fd.get(), bytes, path_);
        if (durable && ::fsync(fd.get()) != 0) fail("cannot sync", path_);
        if (::close(fd.release()) != 0) fail("cannot close", path_);
    }

    // Puts this file in the place of `to`; from then on it is no longer temporary.
    void renameOver(const std::string& to) {
        if (::rename(path_.c_str(), to.c_str()) != 0) fail("cannot rename to", to);
        path_.clear();
    }

private:
    std::string path_;
};

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa{}, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::string timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(Clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}
}  // namespace

namespace {
constexpr std::string_view kTempSuffix = ".tmp";

// What a file's name says of it as a temporary of the file named `file_name`.
struct TempName {
    bool is_temp = false;
    std::optional<long> writer;  // the process id; none in the earlier name, file_name + ".tmp"
};
TempName readTempName(std::string_view name, std::string_view file_name) {
    if (!name.starts_with(file_name) || !name.ends_with(kTempSuffix)) return {};
    std::string_view middle = name.substr(file_name.size(), name.size() - file_name.size() - kTempSuffix.size());
    if (middle.empty()) return {true, std::nullopt};
    if (middle.size() < 2 || middle.size() > 12 || middle.front() != '.') return {};
    long pid = 0;
    for (const char c : middle.substr(1)) {
        if (c < '0' || c > '9') return {};
        pid = pid * 10 + (c - '0');
    }
    return {true, pid};
}

// Whether another process with this id runs now (its save may be under way).
bool anotherProcessRuns(long pid) { return pid != ::getpid() && (::kill(pid_t(pid), 0) == 0 || errno == EPERM); }
}  // namespace

std::string DurableFile::tempPath(const std::string& path) {
    return path + "." + std::to_string(::getpid()) + std::string(kTempSuffix);
}

std::vector<std::string> DurableFile::temps(const std::string& path) {
    std::vector<std::string> out;
    const std::filesystem::path dir = directoryOf(path);
    const std::string file_name = std::filesystem::path(path).filename().string();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (readTempName(name, file_name).is_temp) out.push_back((dir / name).string());
    }
    return out;
}

std::vector<std::string> DurableFile::removeLeftTemps(const std::string& path) {
    std::vector<std::string> removed;
    const std::string file_name = std::filesystem::path(path).filename().string();
    for (const std::string& temp : temps(path)) {
        const TempName name = readTempName(std::filesystem::path(temp).filename().string(), file_name);
        if (name.writer && anotherProcessRuns(*name.writer)) continue;
        if (removeIfPresent(temp)) removed.push_back(temp);
    }
    return removed;
}

bool DurableFile::exists(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string DurableFile::read(const std::string& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) fail("cannot open", path);
    std::string out;
    char buf[65536];
    while (true) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("cannot read", path);
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
}

void DurableFile::replace(const std::string& path, std::string_view bytes, bool durable) {
    TempFile temp(tempPath(path));
    temp.write(bytes, durable);
    temp.renameOver(path);
    if (durable) fsyncDirectory(directoryOf(path));
}

std::string DurableFile::replaceKeepingPrevious(const std::string& path, const std::string& previous,
                                                std::string_view bytes, bool durable) {
    TempFile temp(tempPath(path));
    temp.write(bytes, durable);
    std::string previous_error;
    // Already one file (a save cut short between keeping the previous generation and the
    // rename): a rename between two links of one file does nothing.
    if (exists(path) && !sameFile(path, previous)) {
        try {
            TempFile kept(tempPath(previous));
            ::unlink(kept.path().c_str());  // one left by a crash
            if (::link(path.c_str(), kept.path().c_str()) != 0) kept.write(read(path), durable);
            kept.renameOver(previous);
        } catch (const std::system_error& e) {
            previous_error = e.what();
        }
    }
    temp.renameOver(path);
    if (durable) fsyncDirectory(directoryOf(path));
    return previous_error;
}

namespace {
// path + "." + tag + "-YYYYMMDD-HHMMSS", then "-2", "-3", ...: the n-th name to try.
std::string asideName(const std::string& path, std::string_view tag, const std::string& stamp, int n) {
    const std::string base = path + "." + std::string(tag) + "-" + stamp;
    return n == 1 ? base : base + "-" + std::to_string(n);
}
constexpr int kAsideNames = 1000;
}  // namespace

std::string DurableFile::moveAside(const std::string& path, std::string_view tag) {
    const std::string stamp = timestamp();
    for (int n = 1; n < kAsideNames; ++n) {
        const std::string candidate = asideName(path, tag, stamp, n);
        // link() refuses an existing name, so nothing is ever replaced.
        if (::link(path.c_str(), candidate.c_str()) == 0) {
            if (::unlink(path.c_str()) != 0) fail("cannot remove", path);
            return candidate;
        }
        if (errno == EEXIST) continue;
        // No hard links here: rename to a name that is free.
        if (exists(candidate)) continue;
        if (::rename(path.c_str(), candidate.c_str()) != 0) fail("cannot move aside", path);
        return candidate;
    }
    fail("no free name to move aside", path, EEXIST);
}

std::string DurableFile::copyAside(const std::string& path, const std::string& named_after, std::string_view tag,
                                   bool durable) {
    const std::string stamp = timestamp();
    for (int n = 1; n < kAsideNames; ++n) {
        const std::string candidate = asideName(named_after, tag, stamp, n);
        if (exists(candidate)) continue;
        if (::link(path.c_str(), candidate.c_str()) != 0) {
            if (errno == EEXIST) continue;
            // No hard links here: a copy, renamed to the name found free.
            TempFile temp(tempPath(candidate));
            temp.write(read(path), durable);
            temp.renameOver(candidate);
        }
        if (durable) fsyncDirectory(directoryOf(candidate));
        return candidate;
    }
    fail("no free name to copy aside", path, EEXIST);
}

bool DurableFile::removeIfPresent(const std::string& path) {
    // Asked first: in a read-only folder removing a name that is not there fails too.
    if (!exists(path)) return false;
    if (::unlink(path.c_str()) == 0) return true;
    if (errno == ENOENT) return false;
    fail("cannot remove", path);
}

}  // namespace ougon
