/*
 * Runs userDataFolder over a table of XDG_DATA_HOME, HOME and account home values, handed in as
 * arguments so that no environment variable has to be changed.
 */
#include <gtest/gtest.h>

#include "base/UserDataFolder.h"

namespace ougon {
namespace {

// An absolute XDG_DATA_HOME wins, then a non-empty HOME with .local/share added, then the
// account's home in the same way; with none of them the result is an empty string.
TEST(UserDataFolder, FollowsTheXdgRulesAndFallsBackToTheAccountsHome) {
    const std::optional<std::string> unset;
    const struct {
        const char* what;
        // Optional keeps an unset variable apart from an empty one, and the table expects the same
        // folder for both.
        std::optional<std::string> xdg_data_home, home;
        std::string account_home;
        std::string folder;
    } cases[] = {
        {"XDG_DATA_HOME", "/x/data", "/home/u", "/home/acct", "/x/data/Ougon/Ougon"},
        {"XDG_DATA_HOME with a trailing slash", "/x/data/", "/home/u", "", "/x/data/Ougon/Ougon"},
        {"no XDG_DATA_HOME", unset, "/home/u", "/home/acct", "/home/u/.local/share/Ougon/Ougon"},
        {"an empty XDG_DATA_HOME is ignored", "", "/home/u", "", "/home/u/.local/share/Ougon/Ougon"},
        {"a relative XDG_DATA_HOME is ignored", "data", "/home/u", "", "/home/u/.local/share/Ougon/Ougon"},
        {"HOME empty: the account's home", "", "", "/home/acct", "/home/acct/.local/share/Ougon/Ougon"},
        {"HOME unset: the account's home", unset, unset, "/home/acct", "/home/acct/.local/share/Ougon/Ougon"},
        {"a home at the root", unset, "/", "", "/.local/share/Ougon/Ougon"},
        {"no home at all", "", "", "", ""},
        {"no home at all, nothing set", unset, unset, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(userDataFolder("Ougon", "Ougon", {c.xdg_data_home, c.home, c.account_home}), c.folder) << c.what;
    }
}

}  // namespace
}  // namespace ougon
