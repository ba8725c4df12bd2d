/*
 * Turns the options and the build settings into the process-wide AppConfig, then sets up what
 * depends on it: the folder lock, the resource root, the random seed and the controllers.
 * configureRun may be called again for a later run in the same process; it gives up the earlier
 * lock first. A folder that cannot be used ends the setup with an exception, which can leave
 * AppConfig partly filled.
 */
#include "app/RunSetup.h"

#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>

#include "BuildSettings.h"
#include "base/AppConfig.h"
#include "base/AssetsLocation.h"
#include "base/Random.h"
#include "base/UserDataFolder.h"
#include "data/FolderLock.h"
#include "game/GameControllers.h"
#include "platform/Resources.h"
#include "text/Texts.h"

namespace ougon {
namespace {

// Development builds are told apart by "dev" in the application identifier.
std::string appIdentifier(bool dev) {
    // An identifier that contains "dev" anywhere is left as it is, so the suffix is not added
    // twice.
    std::string id = build::APP_IDENTIFIER;
    if (dev && id.find("dev") == std::string::npos) id += ".dev";
    return id;
}

// A folder given in the options wins over the user's own data folder. Missing parent folders are
// made too.
std::string dataDir(const Options& o, const AppConfig& c) {
    std::string dir = o.data_dir;
    if (dir.empty()) dir = userDataFolder(c.company_name, c.product_name, UserHomes::ofThisProcess());
    if (dir.empty()) throw std::runtime_error(Texts::get(TextId::NoHomeFolder));
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The result is judged by whether the folder is there now, not by the error code of the
    // creation, so an existing folder passes.
    if (!std::filesystem::is_directory(dir, ec))
        throw std::runtime_error("データフォルダを作れません: " + dir);
    return dir;
}

}  // namespace

std::string findAssetsDir(const std::string& override_dir) {
    // A given folder must contain "Scenes". If it does not, the run fails rather than falling back
    // to the folder near the program.
    if (!override_dir.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(std::filesystem::path(override_dir) / "Scenes", ec))
            throw std::runtime_error("アセットフォルダがありません: " + override_dir);
        return override_dir;
    }
    if (std::string found = assetsDirOfThisProgram(); !found.empty()) return found;
    throw std::runtime_error("アセットフォルダが見つかりません (--assets DIR で指定できます)");
}

void configureRun(const Options& o) {
    // The folder of the run before: released first, since a second lock of this process on the
    // same folder would refuse it.
    static std::unique_ptr<FolderLock> folder_lock;
    folder_lock.reset();
    AppConfig& c = AppConfig::get();
    c.app_identifier = appIdentifier(o.dev);
    c.company_name = build::COMPANY_NAME;
    c.product_name = build::PRODUCT_NAME;
    // dataDir() reads the company and product names from `c`, so they have to be set before it.
    c.data_dir = dataDir(o, c);
    folder_lock = FolderLock::take(c.data_dir);
    c.data_dir_locked = folder_lock->held();
    c.assets_dir = findAssetsDir(o.assets_dir);
    c.cloud_url = o.cloud_url;
    c.ads_mode = o.ads;
    c.ad_seconds = float(o.ad_seconds);
    c.headless = o.headless;
    Resources::setRoot(c.assets_dir);
    // A given seed makes the random sequence repeatable; without one each run draws its own.
    Random::seed(o.seed ? *o.seed : std::random_device{}());
    registerGameControllers();
}

}  // namespace ougon
