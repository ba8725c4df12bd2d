#pragma once
// A JSON-tree database on a loopback port for the cloud tests, speaking the REST subset the game
// uses: GET returns a node, PATCH merges children into it (null removes one), PUT replaces it,
// DELETE removes it. Paths are "/<node path>.json". Every answer carries the CORS headers a web
// page needs, and OPTIONS (a browser's preflight) is answered in every mode, so the browser build
// can be pointed at it too. It runs on its own thread, so a test can
// point an in-process client or a child process (the game with --cloud-url) at url() and then
// look at what arrived.
//
// Switches for the failure cases: down (nothing listens, connections are refused), hanging
// (requests are read but never answered), slow (answered after a delay) and failing (every
// request answered with 500 and nothing stored).

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ougon::test {

class RestTestServer {
public:
    enum class Mode { Normal, Hang, Slow, Fail };

    struct Request {
        std::string method;
        std::string path;  // as sent, query included
        std::string body;  // raw text, so tests can see the JSON kinds exactly as written
    };

    RestTestServer();  // listens on 127.0.0.1 at a free port
    ~RestTestServer();
    RestTestServer(const RestTestServer&) = delete;
    RestTestServer& operator=(const RestTestServer&) = delete;

    std::string url() const;  // "http://127.0.0.1:<port>"
    uint16_t port() const;

    void setMode(Mode mode);
    void setSlowDelay(std::chrono::milliseconds delay);  // for Mode::Slow; default 500 ms
    // Down closes the listening socket (connections are refused); up opens it again on the same
    // port. Connections already open are left alone.
    void setDown(bool down);

    // The rules a hosted deployment sets for `path` ("transfers"): the node itself is never read,
    // listed, written or removed whole (401 "Permission denied"); a child is read and removed by
    // its exact path and written only where none exists (no PATCH, no PUT over one).
    void setGuarded(std::string_view path);

    // Sets a node directly, as if a PUT had stored it (a player's node from an earlier run).
    void put(std::string_view path, nlohmann::json value);

    nlohmann::json tree() const;                  // the whole database
    nlohmann::json get(std::string_view path) const;  // a node by "a/b/c", null when absent
    std::vector<Request> requests() const;        // every complete request received, oldest first
    // Waits until at least `count` requests have been received; false after `limit`.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds limit) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ougon::test
