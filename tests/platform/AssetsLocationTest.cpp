// Finding the assets, the copyright file and the cut-down fonts from the program's folder: in a
// build folder, in an installed prefix, and nowhere (a folder without scenes, or a folder named
// like the file, does not count).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "base/AssetsLocation.h"
#include "support/TempDir.h"

namespace ougon {
namespace {

// Each case gets its own temporary tree, so no case can find a folder another one made. Results
// are compared as strings, so the lookup must return a resolved path: from usr/bin it has to give
// usr/share/ougon/assets under the root, not usr/bin/../share/ougon/assets.
TEST(AssetsLocation, BesideTheProgramThenUnderItsPrefixElseNothing) {
    struct Case {
        const char* what;
        const char* program_folder;
        std::vector<const char*> scene_folders;  // folders made, each with Scenes/ inside
        std::vector<const char*> plain_folders;  // folders made without Scenes/
        const char* expected;                    // under the temporary root; empty: none found
    };
    // Where nothing else creates the program folder, the case lists it among the plain folders, as
    // the installed prefix does with usr/bin. In the case without scenes both candidate folders
    // exist, so only the missing Scenes/ can rule them out.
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
        // An empty expectation must stay an empty string: joining the root with "" would give the
        // root's own path and never match "none found".
        const std::string expected = *c.expected ? (root.path() / c.expected).string() : std::string();
        EXPECT_EQ(assetsDirNear((root.path() / c.program_folder).string()), expected);
    }
    // No temporary tree is involved here: an empty folder name must give an empty result.
    EXPECT_EQ(assetsDirNear(""), "") << "no program folder known";
}

TEST(AssetsLocation, FilesBesideTheProgramThenUnderItsPrefixElseNothing) {
    // The two lambdas give both lookups one signature, with the font's file name fixed, so a
    // single table can drive them.
    const auto copyright = [](const std::string& dir) { return copyrightFileNear(dir); };
    const auto font = [](const std::string& dir) { return gameFontFileNear(dir, "Mplus1-Bold.otf"); };
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> near;
        const char* program_folder;
        std::vector<const char*> files;    // made, under the temporary root
        std::vector<const char*> folders;  // made, under the temporary root
        const char* expected;              // under the temporary root; empty: none found
    };
    const Case cases[] = {
        {"the copyright file in a build folder", copyright, "build", {"build/packaging/copyright"}, {},
         "build/packaging/copyright"},
        {"an installed game's copyright file", copyright, "usr/games", {"usr/share/doc/ougon/copyright"},
         {"usr/games"}, "usr/share/doc/ougon/copyright"},
        {"both: the build folder's copyright file wins", copyright, "usr/games",
         {"usr/games/packaging/copyright", "usr/share/doc/ougon/copyright"}, {}, "usr/games/packaging/copyright"},
        {"a folder in the copyright file's place", copyright, "usr/games", {},
         {"usr/games", "usr/share/doc/ougon/copyright"}, ""},
        {"no copyright file", copyright, "usr/games", {}, {"usr/games"}, ""},
        {"a font in a build folder", font, "build", {"build/fonts/Mplus1-Bold.otf"}, {}, "build/fonts/Mplus1-Bold.otf"},
        {"an installed game's font", font, "usr/games", {"usr/share/ougon/fonts/Mplus1-Bold.otf"}, {"usr/games"},
         "usr/share/ougon/fonts/Mplus1-Bold.otf"},
        {"both: the build folder's font wins", font, "usr/games",
         {"usr/games/fonts/Mplus1-Bold.otf", "usr/share/ougon/fonts/Mplus1-Bold.otf"}, {},
         "usr/games/fonts/Mplus1-Bold.otf"},
        {"only the other weight", font, "usr/games", {"usr/share/ougon/fonts/Mplus1-Medium.otf"}, {"usr/games"}, ""},
        {"no font", font, "usr/games", {}, {"usr/games", "usr/share/ougon/fonts"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir root;
        for (const char* dir : c.folders) std::filesystem::create_directories(root.path() / dir);
        for (const char* file : c.files) {
            // An ofstream does not create missing folders; without this the open would fail
            // silently and the case would run with no file.
            std::filesystem::create_directories((root.path() / file).parent_path());
            // The temporary stream closes at the end of the statement, so the file is on disk
            // before the lookup. Fonts get the same text, so these cases need the lookup to go by
            // path, not content.
            std::ofstream(root.path() / file) << "Format: x\n";
        }
        const std::string expected = *c.expected ? (root.path() / c.expected).string() : std::string();
        EXPECT_EQ(c.near((root.path() / c.program_folder).string()), expected);
        // Repeated for each case because the function under test changes with the case; both
        // lookups must accept an empty folder name.
        EXPECT_EQ(c.near(""), "") << "no program folder known";
    }
}

}  // namespace
}  // namespace ougon
