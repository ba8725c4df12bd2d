// From the start of the app to play: the logo, the opening for a new player, the game scene for a
// returning one; what the player is told when the save file or the master tables cannot be read;
// development mode.
#include <filesystem>
#include <fstream>

#include "game/GameTestSupport.h"

#include "base/Clock.h"
#include "core/Const.h"
#include "data/UserData.h"
#include "screens/OpeningController.h"
#include "text/Texts.h"

namespace ougon::test {
namespace {

class StartupFlowTest : public GameTest {
protected:
    // The shipped assets, except for one master table whose text is replaced.
    std::string assetsWithBrokenMaster(const TempDir& where) {
        const std::filesystem::path source = OUGON_ASSETS_DIR;
        for (const auto& entry : std::filesystem::directory_iterator(source)) {
            if (entry.path().filename() != "Msts")
                std::filesystem::create_directory_symlink(entry.path(), where.path() / entry.path().filename());
        }
        std::filesystem::copy(source / "Msts", where.path() / "Msts");
        std::ofstream(where.path() / "Msts" / "Human.tsv", std::ios::trunc) << "this is no master table\n";
        return where.str();
    }

    static const std::string& noticeText() { return node("Canvas/InitManager/Notice/Message").label->text; }
};

TEST_F(StartupFlowTest, NewPlayerSeesTheLogoThenTheOpeningThenTheGame) {
    start();
    EXPECT_TRUE(GameData::init_start_flag);
    EXPECT_FALSE(node("Canvas/InitManager/Notice").activeSelf());
    seconds(3.9);
    EXPECT_EQ(sceneName(), "LogoScene");
    seconds(0.2);
    ASSERT_EQ(sceneName(), "OpeningScene");

    OpeningController* opening = node("Canvas/Opening").controller<OpeningController>();
    ASSERT_NE(opening, nullptr);
    // Touches while the story is told lead nowhere.
    run("tap 375 700");
    EXPECT_EQ(opening->progress, 0);
    ASSERT_TRUE(waitUntil([&] { return opening->progress == int(OpeningController::PAGES.size()); }, 120));
    EXPECT_EQ(node("Canvas/Opening/Text").label->text, Texts::get(OpeningController::PAGES.back()));
    seconds(1);
    EXPECT_EQ(sceneName(), "OpeningScene");

    run("tap 375 700");
    EXPECT_EQ(opening->progress, int(OpeningController::PAGES.size()) + 1);
    seconds(1.1);
    ASSERT_EQ(sceneName(), "GameScene");
    const double since_opening = std::chrono::duration<double>(Clock::now() - UserData::end_date).count();
    EXPECT_LT(since_opening, 1.5);
    run("wait-scene TITLE 3");
}

TEST_F(StartupFlowTest, ReturningPlayerGoesFromTheLogoStraightToTheGameAndKeepsTheGold) {
    prepareSave([] {
        UserData::play_time = 12;
        UserData::gold = BigInt(123400);
    });
    start();
    seconds(3.9);
    EXPECT_EQ(sceneName(), "LogoScene");
    seconds(0.2);
    ASSERT_EQ(sceneName(), "GameScene");
    frames(1);
    EXPECT_EQ(UserData::play_time, 12);
    EXPECT_EQ(UserData::gold, BigInt(123400));
    EXPECT_EQ(node(onCanvas(Const::CANVAS_GOLD_PATH) + "/Gold").label->text, UserData::getGoldToString(GOLD_TYPE::NORMAL));
}

TEST_F(StartupFlowTest, AnUnreadableSaveIsKeptAsideAndTheLogoWaitsUntilThePlayerHasReadWhy) {
    const std::string nested_deep = R"({"keys":["gold"],"values":["1"],"x":)" + std::string(120'000, '[') +
                                    std::string(120'000, ']') + "}";
    for (const std::string& bytes : {std::string("not a save file at all"), SaveFile::encodePlaintext(nested_deep)}) {
        SCOPED_TRACE(bytes.substr(0, 40));
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(entry.path());
        std::ofstream(saveFile(), std::ios::binary) << bytes;
        start();
        ASSERT_TRUE(node("Canvas/InitManager/Notice").activeSelf());
        EXPECT_EQ(noticeText(),
                  "セーブデータが読み込めなかったため、\nはじめから始めます\n\n"
                  "読めなかったファイルは消さずに\n別の名前で残してあります。");
        bool kept_aside = false;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            kept_aside |= entry.path().filename().string().find(".broken-") != std::string::npos;
        EXPECT_TRUE(kept_aside);
    }

    seconds(6);
    EXPECT_EQ(sceneName(), "LogoScene");
    // The logo has finished, so the next scene follows the click at once.
    run("click Notice/OkButton");
    EXPECT_EQ(sceneName(), "OpeningScene");  // started afresh, as a new player
}

// A second game could share such a folder unnoticed: the player is told, and plays on.
TEST_F(StartupFlowTest, AFolderThatCannotBeLockedIsToldAndPlayGoesOn) {
    std::filesystem::create_directory(dir.path() / "ougon.lock");
    start();
    ASSERT_TRUE(node("Canvas/InitManager/Notice").activeSelf());
    EXPECT_EQ(noticeText(), Texts::get(TextId::FolderNotLocked));
    seconds(5);
    EXPECT_EQ(sceneName(), "LogoScene");
    run("click Notice/OkButton");
    EXPECT_EQ(sceneName(), "OpeningScene");
}

TEST_F(StartupFlowTest, BrokenMasterTablesStopTheStartAndNeverOverwriteTheSave) {
    prepareSave([] { UserData::play_time = 12; });
    TempDir assets;
    Options o = options("LogoScene");
    o.assets_dir = assetsWithBrokenMaster(assets);

    start(o);
    ASSERT_TRUE(node("Canvas/InitManager/Notice").activeSelf());
    EXPECT_NE(noticeText().find("ゲームデータが壊れている"), std::string::npos) << noticeText();
    EXPECT_FALSE(node("Canvas/InitManager/Notice/OkButton").activeSelf());
    seconds(6);
    EXPECT_EQ(sceneName(), "LogoScene");

    // Even a game scene started directly hands over to that notice and never writes over the
    // player's progress.
    o.scene = "GameScene";
    start(o);
    run("wait 4\nbackground\nforeground");
    EXPECT_EQ(sceneName(), "LogoScene");
    EXPECT_TRUE(node("Canvas/InitManager/Notice").activeSelf());
    run("quit");
    EXPECT_EQ(savedPlayTime(), 12);
}

TEST_F(StartupFlowTest, DevelopmentModeShowsTheDebugLogOnScreen) {
    for (const bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "development" : "production");
        Options o = options("GameScene");
        o.dev = dev;
        start(o);
        frames(2);
        EXPECT_EQ(Const::DEBUG, dev);
        Node& debug = node("Canvas/SafeArea/DebugText");
        EXPECT_EQ(debug.activeSelf(), dev);
        if (dev) {
            EXPECT_NE(debug.label->text.find("シーン:LOGO\n"), std::string::npos) << debug.label->text;
        }
    }
}

}  // namespace
}  // namespace ougon::test
