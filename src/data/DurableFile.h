#pragma once
// File operations that never leave a half-written file: write to a temporary file beside the
// target, flush and fsync, rename over the target, fsync the directory. Failures throw
// std::system_error naming the path.

#include <string>
#include <string_view>

namespace ougon {

class DurableFile {
public:
    // Temporary file used while `path` is being replaced.
    static std::string tempPath(const std::string& path) { return path + ".tmp"; }

    static bool exists(const std::string& path);
    // Whole contents; std::system_error when it cannot be read.
    static std::string read(const std::string& path);
    // Replaces `path` with `bytes` atomically. Without `durable` the fsyncs are skipped (only for
    // measurements: a crash may then lose the new contents, never the old file).
    static void replace(const std::string& path, std::string_view bytes, bool durable);
    // Makes `to` an exact copy of `from`, replacing `to` atomically (a hard link where possible).
    static void copyOver(const std::string& from, const std::string& to, bool durable);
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
