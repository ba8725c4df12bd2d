/*
 * Finds files that ship with the program by trying places relative to an executable folder, the
 * build layout first and the installed layout second. The first candidate that exists wins, so a
 * build folder's own copy takes precedence. Every finder returns an empty string rather than
 * throwing when nothing matches.
 */
#include "base/AssetsLocation.h"

#include <filesystem>
#include <initializer_list>
#include <system_error>

#include "BuildSettings.h"

namespace ougon {
namespace {

std::string firstFile(std::initializer_list<std::filesystem::path> candidates) {
    for (const std::filesystem::path& candidate : candidates) {
        // The error_code overload makes an unreadable or missing candidate count as absent instead
        // of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.lexically_normal().string();
    }
    return {};
}

}  // namespace

std::string assetsDirNear(const std::string& executable_dir) {
    // Without this check, an empty folder would make "assets" a path relative to the working
    // directory.
    if (executable_dir.empty()) return {};
    const std::filesystem::path exe(executable_dir);
    for (const std::filesystem::path& candidate : {exe / "assets", exe / build::INSTALLED_ASSETS_FROM_BIN}) {
        std::error_code ec;
        if (std::filesystem::is_directory(candidate / "Scenes", ec)) return candidate.lexically_normal().string();
    }
    return {};
}

std::string assetsDirOfThisProgram() { return assetsDirNear(programDir()); }

std::string copyrightFileNear(const std::string& executable_dir) {
    if (executable_dir.empty()) return {};
    const std::filesystem::path exe(executable_dir);
    return firstFile({exe / "packaging" / "copyright", exe / build::INSTALLED_COPYRIGHT_FROM_GAMEDIR});
}

std::string gameFontFileNear(const std::string& executable_dir, const std::string& file_name) {
    if (executable_dir.empty()) return {};
    const std::filesystem::path exe(executable_dir);
    return firstFile({exe / "fonts" / file_name, exe / build::INSTALLED_FONTS_FROM_GAMEDIR / file_name});
}

std::string programDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An empty result passes straight through assetsDirNear, which returns empty too.
    return ec ? std::string() : exe.parent_path().string();
}

}  // namespace ougon
