#pragma once
// Where a user's data for an application goes, as the XDG base directory rules place it:
// $XDG_DATA_HOME/<company>/<product> when XDG_DATA_HOME is an absolute path (an empty or relative
// one is ignored, as the rules ask), else <home>/.local/share/<company>/<product>, the home being
// $HOME when it is set and not empty, else the one the password database gives the user.

#include <optional>
#include <string>

namespace ougon {

// The environment the folder is chosen from.
struct UserHomes {
    std::optional<std::string> xdg_data_home;  // $XDG_DATA_HOME, none when unset
    std::optional<std::string> home;           // $HOME, none when unset
    std::string account_home;                  // the password database's, "" when it has none
    // This process's.
    static UserHomes ofThisProcess();
};

// The folder, without a trailing slash; "" where there is no home at all.
std::string userDataFolder(const std::string& company, const std::string& product, const UserHomes& homes);

}  // namespace ougon
