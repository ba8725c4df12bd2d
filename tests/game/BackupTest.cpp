// The cloud copy at quit, against the loopback database: the first quit makes the player's key,
// sends every child with its kind and the local save of the same quit keeps the key, which later
// runs reuse; a database that is down, hangs or fails holds the quit only briefly and costs
// nothing of the local save.
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game/GameTestSupport.h"

#include "base/Clock.h"
#include "base/DevLog.h"
#include "data/BackupRecord.h"
#include "data/DataBase.h"
#include "data/DateTicks.h"
#include "data/UserData.h"
#include "game/GameManager.h"
#include "support/RestTestServer.h"

namespace ougon::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;
using Kind = nlohmann::json::value_t;

class BackupTest : public GameTest {
protected:
    void playAgainst(const std::string& url) {
        Options o = options("GameScene");
        o.cloud_url = url;
        start(o);
        run("wait-scene TITLE\ntap 375 700\nwait-scene GAME\nwait 1.5");
        // The dependency check runs on the cloud worker; frames do not wait for it.
        const auto give_up = steady_clock::now() + std::chrono::seconds(5);
        while (!DataBase::isReady() && steady_clock::now() < give_up) std::this_thread::sleep_for(milliseconds(1));
        ASSERT_TRUE(DataBase::isReady());
    }

    // Quits through the normal path; how long that took.
    milliseconds quit() {
        const auto begin = steady_clock::now();
        run("quit");
        return std::chrono::duration_cast<milliseconds>(steady_clock::now() - begin);
    }

    SaveMap saved() const { return SaveFile::decode(DurableFile::read(saveFile())); }

    static std::vector<RestTestServer::Request> patches(const RestTestServer& server) {
        std::vector<RestTestServer::Request> out;
        for (const auto& r : server.requests())
            if (r.method == "PATCH") out.push_back(r);
        return out;
    }
};

TEST_F(BackupTest, TheFirstQuitMakesTheKeyThatTheSaveKeepsAndLaterRunsReuse) {
    RestTestServer server;
    playAgainst(server.url());
    ASSERT_TRUE(UserData::firebase_key.empty());
    quit();

    const std::string key = UserData::firebase_key;
    ASSERT_EQ(key.size(), 20u);
    EXPECT_EQ(saved().at("firebase_key"), key);
    ASSERT_EQ(patches(server).size(), 1u);
    const RestTestServer::Request sent = patches(server).front();
    EXPECT_EQ(sent.path, "/users/" + key + ".json");

    // Every child, in order, with its kind as written on the wire.
    const std::vector<std::pair<std::string, Kind>> children = {
        {"play_time", Kind::number_unsigned}, {"gold", Kind::string},
        {"tap_gold", Kind::string},           {"second_gold", Kind::string},
        {"facility_data", Kind::string},      {"mission_data", Kind::string},
        {"tap_count", Kind::number_unsigned}, {"treasure_count", Kind::number_unsigned},
        {"treasure_appear_time", Kind::number_float}, {"skill_data", Kind::string},
        {"bgm_volume", Kind::number_float},   {"se_volume", Kind::number_float},
        {"end_date", Kind::string},           {"save_date", Kind::string},
        {"device_id", Kind::string},          {"device_name", Kind::string},
        {"device_type", Kind::string},        {"device_model", Kind::string},
        {"os", Kind::string},                 {"cpu", Kind::string},
        {"memory", Kind::string},             {"screen", Kind::string},
    };
    const nlohmann::ordered_json body = nlohmann::ordered_json::parse(sent.body);
    ASSERT_EQ(body.size(), children.size()) << sent.body;
    size_t i = 0;
    for (const auto& [child, value] : body.items()) {
        SCOPED_TRACE(child);
        EXPECT_EQ(child, children[i].first);
        EXPECT_EQ(value.type(), children[i].second);
        ++i;
    }
    EXPECT_EQ(body["play_time"].get<int>(), std::stoi(saved().at("play_time")));
    EXPECT_EQ(body["gold"].get<std::string>(), saved().at("gold"));
    EXPECT_EQ(body["screen"].get<std::string>(), "750x1334");
    EXPECT_EQ(server.get("users/" + key + "/tap_count"), UserData::tap_count);

    // The key lets anyone write the player's node: the log shows only its start.
    for (const DevLog::Entry& line : DevLog::recent())
        EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;

    // The next run loads the key and writes the same node again.
    playAgainst(server.url());
    EXPECT_EQ(UserData::firebase_key, key);
    quit();
    ASSERT_EQ(patches(server).size(), 2u);
    EXPECT_EQ(patches(server).back().path, "/users/" + key + ".json");
    EXPECT_EQ(server.get("users").size(), 1u);
    EXPECT_EQ(saved().at("firebase_key"), key);
}

TEST_F(BackupTest, TheKeyIsInTheSaveFileAsSoonAsTheBackupHasMadeIt) {
    RestTestServer server;
    playAgainst(server.url());
    // As a page going hidden sends its backup: the run may end right after, before any other save.
    GameManager::sendBackup();
    const std::string key = UserData::firebase_key;
    ASSERT_EQ(key.size(), 20u);
    EXPECT_EQ(saved().at("firebase_key"), key);
    GameManager::sendBackup();
    EXPECT_EQ(UserData::firebase_key, key);
    for (const auto& sent : patches(server)) EXPECT_EQ(sent.path, "/users/" + key + ".json");
}

TEST_F(BackupTest, AQuitRightAfterAReturnSendsTheLastSavesTime) {
    RestTestServer server;
    playAgainst(server.url());
    // Right after a periodic save, so that none comes in the seconds between return and quit.
    const int before = UserData::play_time;
    ASSERT_TRUE(waitUntil([&] { return UserData::play_time != before && UserData::play_time % 3 == 0; }, 4.0));
    run("background");  // saves
    const std::string saved_at = saved().at("end_date");
    run("clock +600\nforeground\nwait 1\nclick DialogReturn/ButtonNo\nwait 0.5");
    ASSERT_EQ(saved().at("end_date"), saved_at) << "no save since the return";
    const Clock::TimePoint last_save = *DateTicks::fromBinary(std::stoll(saved_at));
    quit();
    ASSERT_EQ(patches(server).size(), 1u);
    const nlohmann::ordered_json body = nlohmann::ordered_json::parse(patches(server).front().body);
    EXPECT_EQ(body["end_date"], BackupRecord::formatDate(last_save));
    EXPECT_NE(body["end_date"], body["save_date"]);
}

class BackupFailureTest : public BackupTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BackupFailureTest, QuitWaitsOnlyBrieflyAndTheLocalSaveIsWritten) {
    RestTestServer server;
    const std::string failure = GetParam();
    if (failure == "down") server.setDown(true);
    if (failure == "hanging") server.setMode(RestTestServer::Mode::Hang);
    if (failure == "answering 500") server.setMode(RestTestServer::Mode::Fail);
    playAgainst(server.url());
    DevLog::clearRecent();

    // The bound with room for a slow machine; an unbounded wait would be the request's own timeout.
    EXPECT_LT(quit(), DataBase::QUIT_WAIT + milliseconds(1500));
    ASSERT_TRUE(DurableFile::exists(saveFile()));
    EXPECT_EQ(std::stoi(saved().at("play_time")), UserData::play_time);
    EXPECT_EQ(saved().at("firebase_key"), UserData::firebase_key);
    EXPECT_TRUE(server.get("users").is_null()) << server.tree().dump();

    bool logged = false;
    for (const DevLog::Entry& line : DevLog::recent()) logged = logged || (line.error && line.text.find("クラウド保存") != std::string::npos);
    EXPECT_TRUE(logged);
}

INSTANTIATE_TEST_SUITE_P(ServerDownHangingOrFailing, BackupFailureTest,
                         ::testing::Values("down", "hanging", "answering 500"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace ougon::test
