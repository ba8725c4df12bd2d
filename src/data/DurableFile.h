#pragma once
// File operations that never leave a half-written file: write to a temporary file beside the
// target, flush and fsync, rename over the target, fsync the directory. Failures throw
// std::system_error naming the path.

#include <string>
#include <string_view>
#include <vector>

namespace ougon {

class DurableFile {
public:
    // Temporary file used while `path` is being replaced: path + ".<process id>.tmp". Each
    // process has its own, so two games on one folder never write into each other's.
    static std::string tempPath(const std::string& path);
    // The temporary files of `path` that exist, of any process (and path + ".tmp", as earlier
    // versions named it).
    static std::vector<std::string> temps(const std::string& path);
    // Removes those that no running process writes (left by a crash) and returns them; a live
    // game's, on a folder it shares without a lock, stays.
    static std::vector<std::string> removeLeftTemps(const std::string& path);

    static bool exists(const std::string& path);
    // Whole contents; std::system_error when it cannot be read.
    static std::string read(const std::string& path);
    // Replaces `path` with `bytes` atomically. Without `durable` the fsyncs are skipped (only for
    // measurements: a crash may then lose the new contents, never the old file).
    static void replace(const std::string& path, std::string_view bytes, bool durable);
    // The same, and the file it replaces is kept as `previous` (replaced atomically; a hard link
    // where possible). Nothing is renamed before the new contents are written and synced, so a
    // write that fails leaves both files as they were; one fsync of the directory then covers
    // both renames. Returns why `previous` could not be kept, "" when it was: the new file is in
    // place all the same.
    static std::string replaceKeepingPrevious(const std::string& path, const std::string& previous,
                                              std::string_view bytes, bool durable);
    // Renames `path` to a name of the form path + "." + tag + "-YYYYMMDD-HHMMSS" (with "-2", "-3",
    // ... when taken); never replaces an existing file. Returns the new path.
    static std::string moveAside(const std::string& path, std::string_view tag);
    // The same, but `path` stays and the new name is formed from `named_after`: a hard link or,
    // where there are none, a copy.
    static std::string copyAside(const std::string& path, const std::string& named_after, std::string_view tag,
                                 bool durable);
    // Removes a file if present; false when nothing was removed.
    static bool removeIfPresent(const std::string& path);
};

}  // namespace ougon
