#pragma once
// The backup's transport to the cloud database, so nothing on the frame loop ever waits for the network.
// Requests have bounded times; their outcomes are kept for the main thread to log.
//
// On the desktop (BackupClientCurl.cpp) one worker thread runs the database's small jobs and
// carries every request through libcurl. In the browser (BackupClientFetch.cpp) there are no
// threads: jobs run at once and requests go through the browser's fetch (CORS), kept alive when
// the page closes; waitIdle() cannot wait there and only tells whether anything is left.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ougon {

class BackupUrl;

// Result of the dependency check, logged by name.
enum class BackupStatus {
    Available = 0,
    UnavailableMissing,  // libcurl cannot speak HTTPS
    UnavailableInvalid,  // the database address is not one the game may send to
    UnavailableOther,    // libcurl could not be initialised
};
const char* backupStatusName(BackupStatus status);

// How one request ended. `label` is what the sender gave to name it in the log.
struct BackupOutcome {
    std::string label;
    bool ok = false;
    long http_status = 0;  // 0 when no answer came
    std::string error;     // why it failed, for the log
    std::string body;      // the answer's body, as much as the request keeps

    // A request that ended with `http_status` and the transport's own `error` ("" when it had
    // none): delivered only on a 2xx answer without an error, the same for every transport.
    static BackupOutcome of(std::string label, long http_status, std::string error);
};

// A URL's parts as the transport reads it: scheme and host in lower case, the host's other
// forms normalised (an IPv4 address in dotted decimal, an IPv6 one in brackets); a part the URL
// lacks is empty.
struct UrlParts {
    std::string scheme, host, port, user, password, path, query, fragment;
};

enum class HttpMethod { Get, Put, Patch, Delete };
const char* httpMethodName(HttpMethod method);

// Bounds of one request: reaching the server, and the whole exchange.
struct BackupTimeouts {
    std::chrono::milliseconds connect{5000};
    std::chrono::milliseconds total{10000};
};

class BackupClient {
public:
    explicit BackupClient(BackupTimeouts timeouts = {});
    // Drops unfinished work at once and joins the worker.
    ~BackupClient();
    BackupClient(const BackupClient&) = delete;
    BackupClient& operator=(const BackupClient&) = delete;

    // Whether the transport can send (libcurl initialised and speaking HTTPS; the browser has
    // fetch). Quick; callable from any thread.
    static BackupStatus checkDependencies();
    // nullopt when `text` is no URL the transport can read.
    static std::optional<UrlParts> splitUrl(std::string_view text);

    // Runs `job` on the worker thread; returns at once.
    void run(std::function<void()> job);

    // Sends one request for the node at `node_path`: `body` (JSON) with PUT and PATCH, none with
    // GET and DELETE. With `max_answer`, the answer's body is kept in the outcome (a longer
    // answer fails the request); without, it is not kept. Returns at once; the outcome is collected by
    // takeOutcomes().
    void send(HttpMethod method, const BackupUrl& database, std::string_view node_path, std::string body,
              std::string label, std::size_t max_answer = 0);
    // Sends `body` (a JSON object) as an update of the children of the node at `node_path`.
    void patch(const BackupUrl& database, std::string_view node_path, std::string body, std::string label) {
        send(HttpMethod::Patch, database, node_path, std::move(body), std::move(label));
    }

    // Waits until every job and request has finished, at most `limit`. True when idle.
    bool waitIdle(std::chrono::milliseconds limit);
    // Whether waitIdle() can wait at all (not in the browser, where the requests go on alone).
    static bool canWait();

    // Outcomes of the requests finished since the last call, oldest first.
    std::vector<BackupOutcome> takeOutcomes();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ougon
