// Leaving the app: the cloud copy is sent first, then the local record is written with the cloud
// key that the cloud save made; a database that does not answer holds the quit only briefly.
#include <chrono>
#include <filesystem>
#include <thread>

#include "game/GameTestSupport.h"

#include "core/Const.h"
#include "data/DataBase.h"
#include "data/UserData.h"
#include "support/RestTestServer.h"

namespace ougon::test {
namespace {

class QuitTest : public GameTest {
protected:
    void playAgainst(const RestTestServer& server) {
        Options o = options("GameScene");
        o.cloud_url = server.url();
        start(o);
        run("wait-scene TITLE\ntap 375 700\nwait-scene GAME\nwait 1.5");
        // Headless game time runs far ahead of the clock; a player takes longer than the cloud
        // set-up does.
        for (int i = 0; i < 500 && !DataBase::isReady(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(DataBase::isReady());
    }
    SaveMap saved() const { return SaveFile::decode(DurableFile::read(saveFile())); }
};

TEST_F(QuitTest, TheBackupGoesFirstAndTheLocalSaveKeepsItsKey) {
    RestTestServer server;
    playAgainst(server);
    run("quit");

    ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(5)));
    const nlohmann::json users = server.get("users");
    ASSERT_TRUE(users.is_object()) << server.tree().dump();
    ASSERT_EQ(users.size(), 1u);
    const std::string key = users.begin().key();
    EXPECT_EQ(saved().at("firebase_key"), key);
    EXPECT_EQ(users[key]["play_time"].get<int>(), std::stoi(saved().at("play_time")));
}

TEST_F(QuitTest, ADatabaseThatDoesNotAnswerDoesNotCostTheLocalSave) {
    RestTestServer server;
    server.setMode(RestTestServer::Mode::Hang);
    playAgainst(server);
    run("quit");
    ASSERT_TRUE(DurableFile::exists(saveFile()));
    EXPECT_EQ(std::stoi(saved().at("play_time")), UserData::play_time);
}

// Before the game's loop exists (the logo, a notice, the opening) nothing of the game's own quit
// runs; the backup's worker must still be gone when the quit returns, never left to write into
// the log while the program's statics go.
TEST_F(QuitTest, AQuitAtEveryScreenStopsTheBackupWorker) {
    const struct {
        const char* screen;
        const char* first_scene;
        bool unreadable_save;
        const char* script;
        const char* scene_at_quit;
    } cases[] = {
        {"the logo", "LogoScene", false, "wait 0.5", "LogoScene"},
        {"the notice of an unreadable save", "LogoScene", true, "wait 5", "LogoScene"},
        {"the opening", "LogoScene", false, "wait 5", "OpeningScene"},
        {"the title", "GameScene", false, "wait-scene TITLE", "GameScene"},
        {"play", "GameScene", false, "wait-scene TITLE\ntap 375 700\nwait-scene GAME", "GameScene"},
    };
    RestTestServer server;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        std::filesystem::remove(saveFile());
        if (c.unreadable_save) test::writeFile(saveFile(), "no save");
        Options o = options(c.first_scene);
        o.cloud_url = server.url();
        start(o);
        run(c.script);
        ASSERT_EQ(sceneName(), c.scene_at_quit);
        run("quit");
        // A worker left running finishes its check and publishes the database.
        DataBase::waitForPending(std::chrono::seconds(2));
        EXPECT_FALSE(DataBase::isReady());
    }
}

// A periodic save handed to the writer in the frame before the quit, and still queued or being
// written: the quit's save comes after it and holds the final state.
TEST_F(QuitTest, AQuitRightAfterABackgroundSaveWritesTheFinalState) {
    RestTestServer server;
    playAgainst(server);
    ASSERT_TRUE(waitUntil([] { return UserData::play_time % Const::SAVE_INTERVAL == 2; }, 5));
    ASSERT_TRUE(waitUntil([] { return UserData::play_time % Const::SAVE_INTERVAL == 0; }, 5));
    UserData::tap_count = 4242;
    run("quit");
    EXPECT_EQ(saved().at("tap_count"), "4242");
    EXPECT_EQ(std::stoi(saved().at("play_time")), UserData::play_time);
}

}  // namespace
}  // namespace ougon::test
