// Finding the assets from the program's folder: in a build folder, in an installed prefix, and
// nowhere (a folder without scenes does not count).
#include <gtest/gtest.h>

#include <filesystem>

#include "base/AssetsLocation.h"
#include "support/TempDir.h"

namespace ougon {
namespace {

TEST(AssetsLocation, BesideTheProgramThenUnderItsPrefixElseNothing) {
    struct Case {
        const char* what;
        const char* program_folder;
        std::vector<const char*> scene_folders;  // folders made, each with Scenes/ inside
        std::vector<const char*> plain_folders;  // folders made without Scenes/
        const char* expected;                    // under the temporary root; empty: none found
    };
    const Case cases[] = {
        {"a build folder", "build", {"build/assets"}, {}, "build/assets"},
        {"an installed prefix", "usr/bin", {"usr/share/ougon/assets"}, {"usr/bin"}, "usr/share/ougon/assets"},
        {"both: the folder beside wins", "usr/bin", {"usr/bin/assets", "usr/share/ougon/assets"}, {}, "usr/bin/assets"},
        {"assets without scenes", "usr/bin", {}, {"usr/bin/assets", "usr/share/ougon/assets"}, ""},
        {"nothing", "usr/bin", {}, {"usr/bin"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir root;
        for (const char* dir : c.scene_folders) std::filesystem::create_directories(root.path() / dir / "Scenes");
        for (const char* dir : c.plain_folders) std::filesystem::create_directories(root.path() / dir);
        const std::string expected = *c.expected ? (root.path() / c.expected).string() : std::string();
        EXPECT_EQ(assetsDirNear((root.path() / c.program_folder).string()), expected);
    }
    EXPECT_EQ(assetsDirNear(""), "") << "no program folder known";
}

}  // namespace
}  // namespace ougon
