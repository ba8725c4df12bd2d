/*
 * Turns a weight into a font path by building a file name, such as Mplus1-Bold.otf for "Bold", and
 * searching for it. The game's own font is looked for from the program's directory; the full one
 * in fontconfig's list and, if that gives an empty string, in the font folders. Nothing is
 * remembered between calls, so each call searches again.
 */
#include "platform/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "base/AssetsLocation.h"

namespace ougon {
namespace {

std::string viaFontconfig(const std::string& file_name) {
    std::string found;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return found;
    FcPattern* pattern = FcPatternCreate();
    // The empty pattern matches every font fontconfig knows, and only the file path is requested
    // for each; the match is then on the exact file name, not the family.
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    if (FcFontSet* set = FcFontList(config, pattern, objects)) {
        for (int i = 0; i < set->nfont && found.empty(); ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
                std::filesystem::path(reinterpret_cast<const char*>(file)).filename() == file_name)
                found = reinterpret_cast<const char*>(file);
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

// Without fontconfig's cache: the system and user font folders, searched by file name.
std::string viaFontFolders(const std::string& file_name) {
    // The order is the priority: user folders come before the system ones, and the first match
    // ends the search.
    std::vector<std::filesystem::path> roots;
    if (const char* data_home = std::getenv("XDG_DATA_HOME")) roots.emplace_back(data_home);
    if (const char* home = std::getenv("HOME")) roots.push_back(std::filesystem::path(home) / ".local/share");
    const char* data_dirs = std::getenv("XDG_DATA_DIRS");
    std::string dirs = data_dirs && *data_dirs ? data_dirs : "/usr/local/share:/usr/share";
    for (size_t start = 0; start <= dirs.size();) {
        // Without a further colon, find() gives npos and min() turns it into the string's end, so
        // the last part is taken too. Empty parts are skipped: "/a::/b" yields /a and /b.
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        if (end > start) roots.emplace_back(dirs.substr(start, end - start));
        start = end + 1;
    }
    std::error_code ec;
    for (const auto& root : roots) {
        const auto fonts = root / "fonts";
        // The error_code overload makes a missing or unreadable folder a skipped root instead of
        // an exception.
        if (!std::filesystem::is_directory(fonts, ec)) continue;
        for (auto it = std::filesystem::recursive_directory_iterator(
                 fonts, std::filesystem::directory_options::skip_permission_denied, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (ec) break;
            if (it->path().filename() == file_name) return it->path().string();
        }
    }
    return {};
}

}  // namespace

std::string locateGameFont(const std::string& weight) {
    return gameFontFileNear(programDir(), "Mplus1-" + weight + ".otf");
}

std::string locateMplusFont(const std::string& weight) {
    const std::string file_name = "Mplus1-" + weight + ".otf";
    std::string path = viaFontconfig(file_name);
    if (path.empty()) path = viaFontFolders(file_name);
    return path;
}

}  // namespace ougon
