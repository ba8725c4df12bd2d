// The cloud backup end to end inside this process, against the loopback test server: the
// dependency check, the key, the one update of the player's node, and quitting within its bound
// whatever the server does.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "base/AppConfig.h"
#include "base/DevLog.h"
#include "core/Const.h"
#include "data/BackupFixture.h"
#include "data/BackupRecord.h"
#include "data/DataBase.h"
#include "data/PushKey.h"
#include "platform/EngineContext.h"
#include "platform/System.h"
#include "support/RestTestServer.h"

namespace ougon {
namespace {

using namespace std::chrono_literals;
using test::RestTestServer;

const std::vector<std::string> CHILDREN = {
    "play_time", "gold", "tap_gold", "second_gold", "facility_data", "mission_data",
    "tap_count", "treasure_count", "treasure_appear_time", "skill_data", "bgm_volume", "se_volume",
    "end_date", "save_date", "device_id", "device_name", "device_type", "device_model",
    "os", "cpu", "memory", "screen"};

bool logged(const std::string& part, bool error) {
    const auto& lines = DevLog::recent();
    return std::any_of(lines.begin(), lines.end(), [&](const DevLog::Entry& e) {
        return e.error == error && e.text.find(part) != std::string::npos;
    });
}

bool anyLogContains(const std::string& part) { return logged(part, false) || logged(part, true); }

class DataBaseTest : public ::testing::Test {
protected:
    EngineContext engine;  // the record names the screen's size
    RestTestServer server;

    void SetUp() override {
        DataBase::shutdown();
        DevLog::clearRecent();
        test::fillPlayerRecord();
        saved_url_ = AppConfig::get().cloud_url;
        saved_debug_ = Const::DEBUG;
        AppConfig::get().cloud_url = server.url();
    }
    void TearDown() override {
        DataBase::shutdown();
        AppConfig::get().cloud_url = saved_url_;
        Const::DEBUG = saved_debug_;
    }

    void initAndWait() {
        DataBase::init();
        ASSERT_TRUE(DataBase::waitForPending(5s));
        ASSERT_TRUE(DataBase::isReady());
    }

private:
    std::string saved_url_;
    bool saved_debug_ = false;
};

TEST_F(DataBaseTest, FirstSaveMakesAKeyAndSendsAllChildrenAsOneUpdate) {
    initAndWait();
    EXPECT_TRUE(logged("クラウドDBの初期化完了: Available", false));

    DataBase::save();
    const std::string key = UserData::firebase_key;
    ASSERT_EQ(key.size(), PushKey::LENGTH);
    ASSERT_TRUE(PushKey::isValid(key));
    // Queued, not yet answered: the log says it is on its way, not that it is done.
    EXPECT_TRUE(logged("クラウド保存を送信中 (" + key.substr(0, 5) + "…)", false));
    EXPECT_FALSE(anyLogContains("クラウド保存完了"));
    ASSERT_TRUE(DataBase::waitForPending(DataBase::QUIT_WAIT));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "PATCH");
    EXPECT_EQ(requests[0].path, "/users/" + key + ".json");

    const auto body = nlohmann::ordered_json::parse(requests[0].body);
    std::vector<std::string> names;
    for (const auto& [name, value] : body.items()) names.push_back(name);
    EXPECT_EQ(names, CHILDREN);
    for (const auto& [name, value] : body.items()) {
        if (name == "play_time" || name == "tap_count" || name == "treasure_count")
            EXPECT_TRUE(value.is_number_integer()) << name;
        else if (name == "treasure_appear_time" || name == "bgm_volume" || name == "se_volume")
            EXPECT_TRUE(value.is_number_float()) << name;
        else
            EXPECT_TRUE(value.is_string()) << name;
    }
    EXPECT_EQ(body["play_time"], 1234);
    EXPECT_EQ(body["gold"], "123456789012345678901234567890");
    EXPECT_EQ(body["facility_data"], BackupRecord::facilitySummary());
    EXPECT_EQ(body["end_date"], BackupRecord::formatDate(test::NEW_YEAR_2020));
    EXPECT_TRUE(std::regex_match(body["save_date"].get<std::string>(),
                                 std::regex(R"(\d{4}/\d\d/\d\d\((日|月|火|水|木|金|土)\) \d\d:\d\d:\d\d)")));

    const DeviceInfo device = System::deviceInfo();
    EXPECT_EQ(body["device_id"], device.id);
    EXPECT_EQ(body["device_type"], "Desktop");
    EXPECT_EQ(body["memory"], std::to_string(device.memory_mb));
    const Vec2 screen = System::screenSize();
    EXPECT_EQ(body["screen"], std::to_string(std::lround(screen.x)) + "x" + std::to_string(std::lround(screen.y)));

    // The node holds what was sent; the log names the key only by its first characters.
    EXPECT_EQ(server.get("users/" + key).size(), CHILDREN.size());
    EXPECT_TRUE(logged("クラウド保存完了 (" + key.substr(0, 5) + "…)", false));
    EXPECT_FALSE(anyLogContains(key));
}

TEST_F(DataBaseTest, ALaterRunReusesTheKeyAndLeavesOtherChildrenAlone) {
    const std::string key = "-NxY1abcDEF_ghij0123";
    server.put("users/" + key, {{"play_time", 3}, {"note", "kept"}});
    UserData::firebase_key = key;
    initAndWait();

    DataBase::save();
    ASSERT_TRUE(DataBase::waitForPending(DataBase::QUIT_WAIT));
    EXPECT_EQ(UserData::firebase_key, key);
    const auto users = server.get("users");
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[key]["play_time"], 1234);
    EXPECT_EQ(users[key]["note"], "kept");
    EXPECT_EQ(users[key].size(), CHILDREN.size() + 1);
}

TEST_F(DataBaseTest, SaveBeforeTheCheckHasPassedSendsNothingAndStartsTheCheck) {
    DataBase::save();
    EXPECT_TRUE(UserData::firebase_key.empty());
    ASSERT_TRUE(DataBase::waitForPending(5s));
    EXPECT_TRUE(DataBase::isReady());
    EXPECT_TRUE(server.requests().empty());

    // The next quit's save goes through.
    DataBase::save();
    ASSERT_TRUE(DataBase::waitForPending(DataBase::QUIT_WAIT));
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(DataBaseTest, DatabaseUrlFollowsDevelopmentModeUnlessOverridden) {
    struct Case {
        bool debug;
        std::string override_url;
        std::string expected;
    };
    const Case cases[] = {
        {true, "", std::string(Const::FIREBASE_DB_URL_DEV)},
        {false, "", std::string(Const::FIREBASE_DB_URL_PROD)},
        {true, "https://override.example", "https://override.example"},
        {false, "https://override.example", "https://override.example"},
    };
    for (const Case& c : cases) {
        Const::DEBUG = c.debug;
        AppConfig::get().cloud_url = c.override_url;
        EXPECT_EQ(DataBase::databaseUrl(), c.expected) << c.debug << " " << c.override_url;
    }
}

// The build's default: no database. No check, no key, no request, no name looked up; one line
// in the log at the start says so.
TEST_F(DataBaseTest, NoDatabaseConfiguredMeansNoBackupAndOneLogLine) {
    EXPECT_TRUE(Const::FIREBASE_DB_URL_DEV.empty());
    EXPECT_TRUE(Const::FIREBASE_DB_URL_PROD.empty());
    AppConfig::get().cloud_url.clear();
    EXPECT_FALSE(DataBase::configured());
    DataBase::init();
    for (int quit = 0; quit < 2; ++quit) {
        DataBase::save();
        EXPECT_TRUE(DataBase::waitForPending(0ms)) << "nothing was started";
    }
    EXPECT_FALSE(DataBase::isReady());
    EXPECT_TRUE(UserData::firebase_key.empty());
    EXPECT_TRUE(server.requests().empty());
    const auto& lines = DevLog::recent();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines.front().text.find("クラウドDBが設定されていない"), std::string::npos) << lines.front().text;
}

TEST_F(DataBaseTest, PlainHttpToAnotherMachineIsRefusedAndNothingIsSent) {
    AppConfig::get().cloud_url = "http://db.example";
    DataBase::init();
    ASSERT_TRUE(DataBase::waitForPending(5s));
    EXPECT_FALSE(DataBase::isReady());
    EXPECT_TRUE(logged("UnavailableInvalid", true));

    DataBase::save();
    ASSERT_TRUE(DataBase::waitForPending(5s));
    EXPECT_FALSE(DataBase::isReady());
    EXPECT_TRUE(UserData::firebase_key.empty());
}

// A damaged save's key is never sent anywhere: the player gets a new key, once, and the log shows
// only the refused key's harmless start.
TEST_F(DataBaseTest, ARefusedKeyIsReplacedOnceAndNeverSent) {
    const std::string refused[] = {"../other", "abc/../../x", "-Nx\n[error] forged line", std::string(769, 'a')};
    for (const std::string& bad : refused) {
        SCOPED_TRACE(bad.substr(0, 20));
        const std::size_t sent_before = server.requests().size();
        DevLog::clearRecent();
        initAndWait();
        UserData::firebase_key = bad;
        DataBase::save();
        ASSERT_TRUE(DataBase::waitForPending(5s));
        const std::string key = UserData::firebase_key;
        ASSERT_TRUE(PushKey::isValid(key)) << key;
        EXPECT_TRUE(logged("キーが不正", true));
        for (const DevLog::Entry& line : DevLog::recent()) {
            EXPECT_EQ(line.text.find(".."), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find(std::string(30, 'a')), std::string::npos) << line.text;
        }
        DataBase::save();  // the next save keeps the new key
        ASSERT_TRUE(DataBase::waitForPending(5s));
        EXPECT_EQ(UserData::firebase_key, key);
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), sent_before + 2);
        for (std::size_t i = sent_before; i < requests.size(); ++i)
            EXPECT_EQ(requests[i].path, "/users/" + key + ".json");
    }
}

// Quit waits at most QUIT_WAIT whatever the server does; a failure is logged and the record,
// key included, is left as it was for the local save that follows.
TEST_F(DataBaseTest, QuitGoesOnWithinTheBoundWhenTheServerFails) {
    struct Case {
        const char* name;
        RestTestServer::Mode mode;
        bool down;
        bool finishes;  // the request ends within the bound
        bool stored;
    };
    const Case cases[] = {
        {"down", RestTestServer::Mode::Normal, true, true, false},
        {"answers 500", RestTestServer::Mode::Fail, false, true, false},
        {"hangs", RestTestServer::Mode::Hang, false, false, false},
        {"slow", RestTestServer::Mode::Slow, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataBase::shutdown();
        DevLog::clearRecent();
        test::fillPlayerRecord();
        initAndWait();
        server.setMode(c.mode);
        server.setSlowDelay(300ms);
        server.setDown(c.down);

        DataBase::save();
        const std::string key = UserData::firebase_key;
        ASSERT_TRUE(PushKey::isValid(key));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(DataBase::waitForPending(DataBase::QUIT_WAIT), c.finishes);
        // The bound itself, with room for a loaded machine; the transfer's own timeout is longer.
        EXPECT_LT(std::chrono::steady_clock::now() - start, DataBase::QUIT_WAIT + 3s);

        EXPECT_EQ(UserData::firebase_key, key);
        EXPECT_EQ(UserData::play_time, 1234);
        EXPECT_EQ(!server.get("users/" + key).is_null(), c.stored);
        // Done is told only of an update the server took, and a failure is never told as done.
        EXPECT_EQ(logged("クラウド保存完了", false), c.stored);
        EXPECT_EQ(logged("クラウド保存", true), !c.stored);
        EXPECT_FALSE(anyLogContains(key));
        server.setDown(false);
    }
}

}  // namespace
}  // namespace ougon
