/*
 * Gathers the possible home folders in one step and chooses among them in another, so the choice
 * depends only on its arguments and can be exercised with made-up homes.
 */
#include "base/UserDataFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace ougon {

namespace {
std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}
}  // namespace

UserHomes UserHomes::ofThisProcess() {
    UserHomes homes{environment("XDG_DATA_HOME"), environment("HOME"), {}};
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no fixed limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry yields 0 with `found` null, so both are checked. pw_dir points into
    // `buffer` and must be copied before that goes.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        homes.account_home = found->pw_dir;
    return homes;
}

std::string userDataFolder(const std::string& company, const std::string& product, const UserHomes& homes) {
    const std::string below = "/" + company + "/" + product;
    if (homes.xdg_data_home && homes.xdg_data_home->starts_with('/'))
        return withoutTrailingSlashes(*homes.xdg_data_home) + below;
    const std::string home = homes.home && !homes.home->empty() ? *homes.home : homes.account_home;
    if (home.empty()) return {};
    // A home of "/" adds nothing, giving "/.local/share/..." without a doubled slash.
    return (home == "/" ? "" : withoutTrailingSlashes(home)) + "/.local/share" + below;
}

}  // namespace ougon
