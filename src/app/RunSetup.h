#pragma once
// Prepares the process for a run of the game, in a window or headless: AppConfig from the build
// settings and the options, the assets and data folders (locked), the random seed, the controllers.

#include <string>

#include "app/CommandLine.h"

namespace ougon {

// Holds the data folder's lock until the next call. Throws std::runtime_error when a folder
// cannot be found or made, AlreadyRunning when another game holds the data folder.
void configureRun(const Options& options);

// The assets folder: --assets, else the one near the executable (see AssetsLocation.h).
std::string findAssetsDir(const std::string& override_dir);

}  // namespace ougon
