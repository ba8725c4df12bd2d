// What a development build of the browser game takes from its page's address: the test knobs,
// a backup address on this machine only, a frame log anywhere but in the save folder.
#include <gtest/gtest.h>

#include "app/PageArguments.h"

namespace ougon {
namespace {

constexpr const char* DATA_DIR = "/ougon";

TEST(PageArguments, TakesWhatTheTestsNeed) {
    const Options o = pageArguments({"--dev", "--seed", "7", "--ads", "skip", "--ad-seconds", "0",
                                     "--cloud-url", "http://127.0.0.1:9000", "--frame-log", "/frames.log"},
                                    DATA_DIR);
    EXPECT_TRUE(o.dev);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.ads, "skip");
    EXPECT_EQ(o.cloud_url, "http://127.0.0.1:9000");
    EXPECT_EQ(o.frame_log, "/frames.log");
    for (const char* url : {"http://localhost:1/", "http://[::1]:8080", "https://127.0.0.2/db"})
        EXPECT_EQ(pageArguments({"--cloud-url", url}, DATA_DIR).cloud_url, url);
    for (const char* log : {"frames.log", "/ougonx/frames.log", "/tmp/../frames.log"})
        EXPECT_EQ(pageArguments({"--frame-log", log}, DATA_DIR).frame_log, log);
    EXPECT_EQ(pageArguments({}, DATA_DIR).cloud_url, "") << "no address: the build's own";
}

TEST(PageArguments, RefusesWhatALinkCouldMisuse) {
    const std::vector<std::vector<std::string>> refused = {
        {"--cloud-url", "https://example.com/"},             // progress to someone else's host
        {"--cloud-url", "http://10.0.0.1/"},
        {"--cloud-url", "http://127.0.0.1.example.com/"},
        {"--cloud-url", "http://user:pw@127.0.0.1/"},
        {"--frame-log", "/ougon/Ougon.Ougon.savedata.json"},  // over the save
        {"--frame-log", "ougon/Ougon.Ougon.savedata.json"},   // the same, from the root
        {"--frame-log", "/tmp/../ougon/x"},
        {"--frame-log", "//ougon/x"},
        {"--frame-log", "/ougon"},
        {"--assets", "/nowhere"},                              // a game that cannot start
        {"--data-dir", "/tmp"},
        {"--font", "/nowhere.otf"},
        {"--scene", "GameScene"},
        {"--headless", "--script", "s"},
        {"--version"},
        {"--dev", "--no-such-thing"},
    };
    for (const auto& args : refused) {
        std::string line;
        for (const std::string& a : args) line += a + " ";
        EXPECT_THROW(pageArguments(args, DATA_DIR), UsageError) << line;
    }
}

}  // namespace
}  // namespace ougon
