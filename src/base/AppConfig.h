#pragma once
// What this run was started with: build settings, possibly overridden on the command line.

#include <string>

namespace ougon {

struct AppConfig {
    std::string app_identifier;  // contains "dev" in development builds
    std::string company_name;
    std::string product_name;
    std::string data_dir;  // persistent data directory, no trailing slash
    bool data_dir_locked = true;  // false: another game could share the folder unnoticed
    std::string assets_dir;
    std::string cloud_url;  // overrides both database URLs when not empty
    std::string ads_mode = "finish";  // finish | skip | fail | unavailable
    float ad_seconds = 5.f;
    bool headless = false;

    static AppConfig& get();
};

}  // namespace ougon
