#include "base/AppConfig.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "BuildSettings.h"
#include "base/AssetsLocation.h"

namespace ougon {

namespace {
// The per-user data directory of the desktop (the same place SDL's preference path names).
std::string defaultDataDir() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = ".";
    }
    return (base / build::COMPANY_NAME / build::PRODUCT_NAME).string();
}

// The assets of the running executable (a build folder or an installed copy).
std::string defaultAssetsDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : assetsDirNear(exe.parent_path().string());
}
}  // namespace

AppConfig& AppConfig::get() {
    static AppConfig config = [] {
        AppConfig c;
        c.app_identifier = build::APP_IDENTIFIER;
        c.company_name = build::COMPANY_NAME;
        c.product_name = build::PRODUCT_NAME;
        c.data_dir = defaultDataDir();
        c.assets_dir = defaultAssetsDir();
        return c;
    }();
    return config;
}

}  // namespace ougon
