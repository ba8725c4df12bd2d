// The backup's transport in a web page: the browser's fetch, no threads (BackupClient.h).

#include "data/BackupClient.h"

#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/BackupUrl.h"

namespace ougon {

namespace {

// What a client's requests report to; the requests in flight, by number, hold it weakly, so a
// client that goes leaves its requests to finish unheard.
struct FetchState {
    std::size_t pending = 0;
    std::vector<BackupOutcome> outcomes;
};
struct Request {
    std::weak_ptr<FetchState> state;
    std::string label;
};
int next_request = 1;
std::map<int, Request> in_flight;

// One request, bounded by `total_ms`; `body` is null for GET and DELETE. The answer's text, up to
// `max_answer` bytes, goes back with the outcome. A PATCH (the backup) is kept alive so that one
// sent as the page goes away still arrives; a browser that refuses keepalive for it is asked
// again without.
EM_JS(void, js_fetch_send, (int id, const char* method, const char* url, const char* body, int total_ms, int max_answer), {
    const verb = UTF8ToString(method);
    const target = UTF8ToString(url);
    const text = body ? UTF8ToString(body) : undefined;
    const finish = (status, error, answer) => {
        const a = allocateUTF8(answer || "");
        withStackSave(() => _ougon_backup_finished(id, status, allocateUTF8OnStack(error), a));
        _free(a);
    };
    const send = (keepalive) => {
        const abort = new AbortController();
        const timer = setTimeout(() => abort.abort(), total_ms);
        return fetch(target, {
            method: verb, headers: text === undefined ? {} : {"Content-Type": "application/json"}, body: text,
            keepalive: keepalive, signal: abort.signal, redirect: "error", credentials: "omit", cache: "no-store",
        }).then(async (r) => {
            const answer = max_answer > 0 ? await r.text() : "";
            clearTimeout(timer);
            return [r.status, answer];
        }).finally(() => clearTimeout(timer));
    };
    const keepalive = verb === "PATCH" && text.length < 60000;
    send(keepalive)
        .catch((e) => (keepalive && e.name === "TypeError") ? send(false) : Promise.reject(e))
        .then(([status, answer]) => answer.length > max_answer ? finish(status, "応答が大きすぎます", "") : finish(status, "", answer),
              (e) => finish(0, e.name === "AbortError" ? "timed out" : String(e.message || e), ""));
});

EM_JS(int, js_has_fetch, (), { return typeof fetch === "function" && typeof AbortController === "function"; });

// The URL's parts as the browser reads it (JSON text, malloc'd), or null when it is none.
EM_JS(char*, js_split_url, (const char* text), {
    let u;
    try { u = new URL(UTF8ToString(text)); } catch (e) { return 0; }
    return allocateUTF8(JSON.stringify({
        scheme: u.protocol.slice(0, -1), host: u.hostname, port: u.port, user: u.username,
        password: u.password, path: u.pathname, query: u.search.slice(1), fragment: u.hash.slice(1),
    }));
});

}  // namespace

struct BackupClient::Impl {
    BackupTimeouts timeouts;
    std::shared_ptr<FetchState> state = std::make_shared<FetchState>();
};

extern "C" EMSCRIPTEN_KEEPALIVE void ougon_backup_finished(int id, int status, const char* error, const char* answer) {
    const auto it = in_flight.find(id);
    if (it == in_flight.end()) return;
    Request request = std::move(it->second);
    in_flight.erase(it);
    const std::shared_ptr<FetchState> state = request.state.lock();
    if (!state) return;
    BackupOutcome outcome = BackupOutcome::of(std::move(request.label), status, error ? error : "");
    outcome.body = answer ? answer : "";
    state->outcomes.push_back(std::move(outcome));
    if (state->pending > 0) --state->pending;
}

BackupClient::BackupClient(BackupTimeouts timeouts) : impl_(std::make_unique<Impl>()) { impl_->timeouts = timeouts; }

BackupClient::~BackupClient() = default;

BackupStatus BackupClient::checkDependencies() {
    return js_has_fetch() ? BackupStatus::Available : BackupStatus::UnavailableMissing;
}

std::optional<UrlParts> BackupClient::splitUrl(std::string_view text) {
    char* json = js_split_url(std::string(text).c_str());
    if (!json) return std::nullopt;
    const auto parts = nlohmann::json::parse(json, nullptr, false);
    std::free(json);
    if (!parts.is_object()) return std::nullopt;
    const auto get = [&](const char* key) { return parts.value(key, std::string()); };
    return UrlParts{get("scheme"), get("host"), get("port"), get("user"), get("password"),
                    get("path"), get("query"), get("fragment")};
}

void BackupClient::run(std::function<void()> job) {
    try {
        job();  // no worker here: the job completes on this thread
    } catch (...) {
        // As on the worker: a failing job takes nothing down with it.
    }
}

void BackupClient::send(HttpMethod method, const BackupUrl& database, std::string_view node_path, std::string body,
                        std::string label, std::size_t max_answer) {
    const int id = next_request++;
    in_flight.emplace(id, Request{impl_->state, std::move(label)});
    ++impl_->state->pending;
    const bool has_body = method == HttpMethod::Put || method == HttpMethod::Patch;
    js_fetch_send(id, httpMethodName(method), database.restUrl(node_path).c_str(), has_body ? body.c_str() : nullptr,
                  static_cast<int>(impl_->timeouts.total.count()), static_cast<int>(max_answer));
}

bool BackupClient::canWait() { return false; }

bool BackupClient::waitIdle(std::chrono::milliseconds) { return impl_->state->pending == 0; }

std::vector<BackupOutcome> BackupClient::takeOutcomes() { return std::exchange(impl_->state->outcomes, {}); }

}  // namespace ougon
