// The backup's transport against the loopback test server: updates arrive and merge, failures are
// reported as outcomes, and nothing waits longer than it is allowed to.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "data/BackupClient.h"
#include "data/BackupUrl.h"
#include "support/RestTestServer.h"

namespace ougon {
namespace {

using namespace std::chrono_literals;
using test::RestTestServer;

// Each test gets its own server, so stored data and recorded requests start afresh. The server
// must be declared before database, whose initialiser asks it for its URL.
class BackupClientTest : public ::testing::Test {
protected:
    RestTestServer server;
    BackupUrl database = *BackupUrl::parse(server.url());
};

// The second patch leaves out "extra", which must survive while play_time and gold are replaced.
// Waiting between the two patches makes sure the first is finished before the second is queued.
TEST_F(BackupClientTest, PatchMergesChildrenAndKeepsTheOthers) {
    BackupClient client;
    client.patch(database, "users/k1", R"({"play_time":5,"gold":"100","extra":"kept"})", "k1");
    ASSERT_TRUE(client.waitIdle(5s));
    client.patch(database, "users/k1", R"({"play_time":9,"gold":"250"})", "k1");
    ASSERT_TRUE(client.waitIdle(5s));

    // Taking the outcomes also removes them, which is why the second call at the end finds none.
    const auto outcomes = client.takeOutcomes();
    ASSERT_EQ(outcomes.size(), 2u);
    for (const BackupOutcome& o : outcomes) {
        EXPECT_TRUE(o.ok) << o.error;
        EXPECT_EQ(o.http_status, 200);
        EXPECT_EQ(o.label, "k1");
    }
    EXPECT_EQ(server.get("users/k1"),
              (nlohmann::json{{"play_time", 9}, {"gold", "250"}, {"extra", "kept"}}));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "PATCH");
    // The caller passes the bare path; the leading slash and .json are added on the way to the
    // server.
    EXPECT_EQ(requests[0].path, "/users/k1.json");
    EXPECT_TRUE(client.takeOutcomes().empty());
}

TEST_F(BackupClientTest, FailuresBecomeOutcomesAndStoreNothing) {
    // A status of 0 means that no HTTP answer arrived, as opposed to an answer that reports an
    // error.
    struct Case {
        const char* name;
        RestTestServer::Mode mode;
        bool down;
        long status;
    };
    const Case cases[] = {
        {"answers 500", RestTestServer::Mode::Fail, false, 500},
        {"down", RestTestServer::Mode::Normal, true, 0},
    };
    // One server serves both rounds, so mode and down are set each time. The client is new in each
    // round, so no outcome carries over.
    for (const Case& c : cases) {
        server.setMode(c.mode);
        server.setDown(c.down);
        BackupClient client;
        client.patch(database, "users/k2", R"({"play_time":1})", "k2");
        ASSERT_TRUE(client.waitIdle(5s)) << c.name;
        const auto outcomes = client.takeOutcomes();
        ASSERT_EQ(outcomes.size(), 1u) << c.name;
        EXPECT_FALSE(outcomes[0].ok) << c.name;
        EXPECT_EQ(outcomes[0].http_status, c.status) << c.name;
        EXPECT_FALSE(outcomes[0].error.empty()) << c.name;
        EXPECT_TRUE(server.get("users/k2").is_null()) << c.name;
    }
}

TEST_F(BackupClientTest, AHangingServerKeepsTheRequestPendingUntilTheTotalTimeout) {
    server.setMode(RestTestServer::Mode::Hang);
    // Both timeouts are kept short so that the test ends soon. The 50ms wait is well below either
    // and must run out with the request pending; the 10s wait is far above both.
    BackupClient client({1s, 400ms});
    client.patch(database, "users/k3", R"({"play_time":1})", "k3");
    // patch() has returned while the server holds the request unanswered.
    ASSERT_TRUE(server.waitForRequests(1, 5s));
    EXPECT_FALSE(client.waitIdle(50ms));
    // The total timeout ends it; it fails without an answer.
    ASSERT_TRUE(client.waitIdle(10s));
    const auto outcomes = client.takeOutcomes();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].ok);
    EXPECT_EQ(outcomes[0].http_status, 0);
}

// The 300ms delay lies between the two waits: 10ms is too short and returns false, 5s is ample.
// The value is then read from the server by its own path, to show that it was stored.
TEST_F(BackupClientTest, ASlowAnswerStillCountsWhenItComesInTime) {
    server.setMode(RestTestServer::Mode::Slow);
    server.setSlowDelay(300ms);
    BackupClient client;
    client.patch(database, "users/k4", R"({"tap_count":3})", "k4");
    ASSERT_TRUE(server.waitForRequests(1, 5s));
    EXPECT_FALSE(client.waitIdle(10ms));
    ASSERT_TRUE(client.waitIdle(5s));
    const auto outcomes = client.takeOutcomes();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].ok) << outcomes[0].error;
    EXPECT_EQ(server.get("users/k4/tap_count"), 3);
}

// These check the bounds the quit path relies on, with the transfer's own timeout far away so
// that a wait which ignored its bound would show.
TEST_F(BackupClientTest, WaitingAndShuttingDownAreBoundedWhateverTheServerDoes) {
    server.setMode(RestTestServer::Mode::Hang);
    // Held by pointer so that the client can be destroyed inside the measured span.
    auto client = std::make_unique<BackupClient>(BackupTimeouts{30s, 60s});
    client->patch(database, "users/k5", R"({"play_time":1})", "k5");
    // Shutting down before the request has reached the server would not test an unanswered
    // transfer.
    ASSERT_TRUE(server.waitForRequests(1, 5s));

    // The span covers the 300ms wait and the destructor. Sitting out either the 30s or the 60s
    // timeout would break the 10s limit.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client->waitIdle(300ms));
    client.reset();  // drops the unanswered request and joins the worker
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

TEST_F(BackupClientTest, JobsRunOffTheCallingThread) {
    BackupClient client;
    // A default id belongs to no thread, so the first comparison below shows that the job ran at
    // all, and the second that it ran elsewhere. The variable is captured by reference and may be
    // read only once waitIdle has returned true.
    std::thread::id ran_on;
    client.run([&] { ran_on = std::this_thread::get_id(); });
    ASSERT_TRUE(client.waitIdle(5s));
    EXPECT_NE(ran_on, std::thread::id{});
    EXPECT_NE(ran_on, std::this_thread::get_id());
}

// Needs neither server nor client object, hence a plain TEST outside the fixture.
TEST(BackupClientDependencies, LibcurlOfThisBuildSpeaksHttps) {
    EXPECT_EQ(BackupClient::checkDependencies(), BackupStatus::Available);
    EXPECT_STREQ(backupStatusName(BackupStatus::Available), "Available");
    EXPECT_STREQ(backupStatusName(BackupStatus::UnavailableInvalid), "UnavailableInvalid");
}

}  // namespace
}  // namespace ougon
