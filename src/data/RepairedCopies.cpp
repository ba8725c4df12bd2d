/*
 * Keeps the original of a repaired save beside the save file and thins out older copies. keep()
 * makes the new copy first; removeOldCopies() then finds copies by name alone, through the shared
 * kTag, sorts them by the time in the name and deletes from the oldest end.
 */
#include "data/RepairedCopies.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "data/DurableFile.h"

namespace ougon {

namespace {
constexpr const char* kTag = "repaired";

void removeOldCopies(const std::string& save_file) {
    const std::filesystem::path file(save_file);
    const std::string prefix = file.filename().string() + "." + kTag + "-";
    // (time stamp, number within that second) and the path: a second copy within a second is
    // named "...-HHMMSS-2".
    std::vector<std::pair<std::pair<std::string, long>, std::string>> copies;
    // A folder that cannot be opened gives no entries, so nothing is removed.
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(file.parent_path().empty() ? "." : file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || name.ends_with(".tmp")) continue;
        const std::string rest = name.substr(prefix.size());
        const std::string stamp = rest.substr(0, std::min<std::size_t>(rest.size(), 15));
        // The number starts after the 15 stamp characters and a dash; a bare stamp counts as 1.
        // Compared as a number, 10 sorts after 9, which as text it would not.
        const long n = rest.size() > 16 ? std::strtol(rest.c_str() + 16, nullptr, 10) : 1;
        copies.push_back({{stamp, n}, entry.path().string()});
    }
    std::sort(copies.begin(), copies.end());
    // With 5 copies and KEPT at 3, i = 0 and 1 are removed.
    for (std::size_t i = 0; i + RepairedCopies::KEPT < copies.size(); ++i) DurableFile::removeIfPresent(copies[i].second);
}
}  // namespace

std::string RepairedCopies::keep(const std::string& loaded, const std::string& save_file, bool durable) {
    const std::string copy = DurableFile::copyAside(loaded, save_file, kTag, durable);
    removeOldCopies(save_file);
    return copy;
}

}  // namespace ougon
