/*
 * Builds one process-wide configuration on first use from build constants, the environment and the
 * executable's location. get() hands out a mutable reference, so a later override is seen by
 * everyone who reads it.
 */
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
    // An empty variable counts as unset. With only HOME=/home/u set, the base becomes
    // /home/u/.local/share.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = ".";
    }
    return (base / build::COMPANY_NAME / build::PRODUCT_NAME).string();
}
}  // namespace

AppConfig& AppConfig::get() {
    static AppConfig config = [] {
        AppConfig c;
        c.app_identifier = build::APP_IDENTIFIER;
        c.company_name = build::COMPANY_NAME;
        c.product_name = build::PRODUCT_NAME;
        c.data_dir = defaultDataDir();
        c.assets_dir = assetsDirOfThisProgram();
        return c;
    }();
    return config;
}

}  // namespace ougon
