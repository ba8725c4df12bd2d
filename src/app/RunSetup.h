#pragma once
// Prepares the process for a run of the game, in a window or headless: AppConfig from the build
// settings and the options, the assets and data folders, the random seed, the controllers.

#include <string>

#include "app/CommandLine.h"

namespace ougon {

// Throws std::runtime_error when a folder cannot be found or made.
void configureRun(const Options& options);

// The assets folder: --assets, else the one near the executable (see AssetsLocation.h).
std::string findAssetsDir(const std::string& override_dir);

}  // namespace ougon
