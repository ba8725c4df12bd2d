// Master tables the shop and the field cannot use stop the start with the broken-data notice and a
// log line naming the table and the row, instead of failing later in the middle of play.
#include "game/ShopTestSupport.h"

#include <chrono>
#include <thread>

#include "base/DevLog.h"
#include "data/DataBase.h"
#include "support/RestTestServer.h"

namespace ougon::test {
namespace {

using MasterCheckTest = ShopGameTest;

constexpr const char* kHeader = "no\tname\tfirst\tprice\tgold\n";

// n rows numbered from 1, the first owned from the start.
std::string rows(int n, int first_no = 1) {
    std::string out = kHeader;
    for (int no = first_no; no < first_no + n; ++no)
        out += std::to_string(no) + "\tF" + std::to_string(no) + "\t" + (no == first_no ? "1" : "0") + "\t10\t1\n";
    return out;
}

TEST_F(MasterCheckTest, TablesTheFieldOrTheUnlockChainCannotHoldAreRefusedAtStart) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> tables;
        const char* logged;  // part of the error line
    };
    const Case cases[] = {
        {"a person without its predecessor",
         {{"Human.tsv", std::string(kHeader) + "1\tA\t1\t10\t1\n3\tC\t0\t10\t1\n"}},
         "番号 3 の解放条件 HUMAN 2 がありません"},
        {"31 people and animals", {{"Human.tsv", rows(16)}, {"Animal.tsv", rows(15)}}, "人と動物は合わせて 30 までです"},
        {"a base numbered 16", {{"Base.tsv", rows(16)}, {"Human.tsv", rows(15)}, {"Animal.tsv", rows(15)}},
         "拠点の番号 16 は 1 から 15 の範囲外です"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir assets;
        Options o = options("LogoScene");
        o.assets_dir = assetsWithMasters(assets, c.tables);
        DevLog::clearRecent();
        start(o);
        ASSERT_TRUE(node("Canvas/InitManager/Notice").activeSelf());
        EXPECT_NE(node("Canvas/InitManager/Notice/Message").label->text.find("ゲームデータが壊れている"), std::string::npos);
        bool named = false;
        for (const auto& line : DevLog::recent()) named |= line.error && line.text.find(c.logged) != std::string::npos;
        EXPECT_TRUE(named) << "no error line with: " << c.logged;
        seconds(5);
        EXPECT_EQ(sceneName(), "LogoScene");
    }
}

// The game scene started on its own with broken tables hands over to the logo scene and its
// notice; the record was never loaded, so quitting writes neither the local save nor a cloud copy
// (which would make an empty node under a new key).
TEST_F(MasterCheckTest, AQuitAfterARefusedStartWritesNoRecordAnywhere) {
    RestTestServer server;
    TempDir assets;
    Options o = options("GameScene");
    o.assets_dir = assetsWithMasters(assets, {{"Human.tsv", std::string(kHeader) + "1\tA\t1\t10\t1\n3\tC\t0\t10\t1\n"}});
    o.cloud_url = server.url();
    start(o);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!DataBase::isReady() && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    run("wait 1");
    EXPECT_EQ(sceneName(), "LogoScene");
    EXPECT_TRUE(node("Canvas/InitManager/Notice").activeSelf());
    run("quit");
    for (const auto& r : server.requests()) EXPECT_NE(r.method, "PATCH") << r.path;
    EXPECT_FALSE(DurableFile::exists(saveFile()));
}

}  // namespace
}  // namespace ougon::test
