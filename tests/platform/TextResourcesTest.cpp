/*
 * Checks how Resources finds, caches and refuses text and JSON under an asset root. The fixture
 * builds a small tree in a fresh temporary folder, points the shared root at it for one test and
 * puts the old root back afterwards. The tests read files by path without extension, rewrite one
 * behind the cache, and ask for missing, malformed and outside paths.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Resources.h"

namespace ougon {
namespace {

namespace fs = std::filesystem;

class TextResources : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the six X's in place, so it needs a writable buffer; each test gets a
        // folder of its own.
        std::string tmpl = (fs::temp_directory_path() / "ougon-res-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        fs::create_directories(dir_ / "assets" / "Msts");
        write("assets/Msts/Human.tsv", "no\tname\n1\tx\n");
        write("assets/Prefabs/Tap.json", R"({"name":"Tap"})");
        write("assets/Prefabs/Broken.json", "{");
        // 50 000 opening brackets and as many closing ones are well-formed JSON, so only the depth
        // can be the reason to refuse it.
        write("assets/Prefabs/Deep.json", R"({"name":"Deep","children":)" + std::string(50'000, '[') + std::string(50'000, ']') + "}");
        // Lies beside assets, not in it, so that a path climbing out of the root has a real file
        // to hit.
        write("secret.tsv", "outside");
        old_root_ = Resources::root();
        Resources::setRoot((dir_ / "assets").string());
    }
    void TearDown() override {
        // The root is static and outlives the fixture; left alone, it would name a folder that is
        // about to be deleted.
        Resources::setRoot(old_root_);
        fs::remove_all(dir_);
    }
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir_ / rel).parent_path());
        std::ofstream(dir_ / rel, std::ios::binary) << text;
    }
    fs::path dir_;
    std::string old_root_;
};

TEST_F(TextResources, FindsTextByPathWithoutExtension) {
    EXPECT_EQ(Resources::text("Msts/Human"), "no\tname\n1\tx\n");
    EXPECT_EQ(Resources::json("Prefabs/Tap").at("name"), "Tap");
    // Equal addresses show that the second call returns the cached document and not an equal copy.
    EXPECT_EQ(&Resources::json("Prefabs/Tap"), &Resources::json("Prefabs/Tap"));
}

// A forgotten document is read again from its file, and what was built from resources stays
// valid (the generation does not move).
TEST_F(TextResources, ForgottenJsonIsReadAgain) {
    EXPECT_EQ(Resources::json("Prefabs/Tap").at("name"), "Tap");
    const unsigned generation = Resources::generation();
    write("assets/Prefabs/Tap.json", R"({"name":"Tap2"})");
    EXPECT_EQ(Resources::json("Prefabs/Tap").at("name"), "Tap") << "cached until forgotten";
    Resources::forget("Prefabs/Tap");
    // Forgetting a path that was not loaded must do nothing.
    Resources::forget("Prefabs/Never");
    EXPECT_EQ(Resources::json("Prefabs/Tap").at("name"), "Tap2");
    EXPECT_EQ(Resources::generation(), generation);
}

TEST_F(TextResources, MissingOrBrokenResourcesNameThePath) {
    try {
        Resources::text("Msts/Animal");
        FAIL() << "found a missing resource";
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("Msts/Animal"), std::string::npos);
    }
    EXPECT_THROW(Resources::json("Prefabs/Broken"), ResourceError);
    try {
        Resources::json("Prefabs/Deep");
        FAIL() << "read a scene file nested 50 000 deep";
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper"), std::string::npos) << e.what();
    }
}

TEST_F(TextResources, PathsStayInsideTheAssets) {
    EXPECT_THROW(Resources::text("../secret"), ResourceError);
    EXPECT_THROW(Resources::text((dir_ / "secret").string()), ResourceError);
    // file() answers a path outside the root with an empty string, where text() throws.
    EXPECT_EQ(Resources::file("../secret", {".tsv"}), "");
}

}  // namespace
}  // namespace ougon
