// The fonts of the browser build: the cut down M+ fonts packed with the data at a fixed place,
// and no full ones (every byte is downloaded).

#include <filesystem>

#include "platform/sdl/FontLocator.h"

namespace ougon {

std::string locateGameFont(const std::string& weight) {
    const std::string path = "/fonts/Mplus1-" + weight + ".otf";
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

std::string locateMplusFont(const std::string&) { return {}; }

}  // namespace ougon
