/*
 * One worker thread owns a libcurl multi handle and carries the requests; callers only queue work
 * under a mutex and wake it. Each round the worker swaps out the queue, runs plain jobs in place,
 * turns requests into easy handles, drives the transfers and sleeps in the poll. Work counts as
 * pending from submit() until finished(), which also stores a request's outcome, so waitIdle() and
 * takeOutcomes() need only that shared state. Destruction sets the stop flag, wakes the worker and
 * joins it.
 */
#include "data/BackupClient.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <variant>

#include "data/BackupUrl.h"
#include "data/CurlLibrary.h"

namespace ougon {

namespace {

// libcurl opened and initialised, or nullptr (the loader has said why when it is missing).
const CurlLibrary* initialisedCurl() {
    // Initialised once, by whichever thread comes first; the static local makes others wait, and a
    // failure is remembered, not tried again.
    static const CurlLibrary* const curl = [] {
        const CurlLibrary* lib = CurlLibrary::shared();
        return lib && lib->global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK ? lib : nullptr;
    }();
    return curl;
}

constexpr const char* NO_LIBRARY = "通信ライブラリを使えません";

// A request waiting for the worker or in flight. Its texts must outlive the easy handle.
struct Transfer {
    HttpMethod method = HttpMethod::Patch;
    std::string url, body, label;
    std::string answer;
    std::size_t max_answer = 0;
    bool answer_too_long = false;
    bool loopback = false;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (headers) CurlLibrary::shared()->slist_free_all(headers);
    }
};

// Keeps the answer up to the request's bound (none kept without one); a longer one ends the
// request.
size_t keepAnswer(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->max_answer == 0) return n;
    // With a bound of 100 and 90 bytes held, a chunk of 10 still fits, while one of 20 returns 0,
    // which libcurl takes as a write error and aborts the transfer.
    if (t->answer.size() + n > t->max_answer) {
        t->answer_too_long = true;
        return 0;
    }
    t->answer.append(data, n);
    return n;
}

using Job = std::variant<std::function<void()>, std::unique_ptr<Transfer>>;

}  // namespace

struct BackupClient::Impl {
    BackupTimeouts timeouts;
    // libcurl and the multi handle, set by the worker when it starts (it opens the library, so
    // nobody else waits for that); both stay null without libcurl.
    const CurlLibrary* curl = nullptr;
    CURLM* multi = nullptr;

    std::mutex mutex;  // guards the fields down to `outcomes`, and `multi` until the worker ends
    std::condition_variable idle;
    std::condition_variable wake;  // the worker's, while it has no multi handle to poll
    std::deque<Job> queue;
    std::size_t pending = 0;  // queued jobs plus requests in flight
    bool stopping = false;
    std::vector<BackupOutcome> outcomes;

    std::map<CURL*, std::unique_ptr<Transfer>> active;  // worker thread only
    std::thread worker;

    void wakeWorker() {  // with `mutex` held
        // A wakeup sent before the worker reaches multi_poll() makes that poll return at once, so
        // a job queued in between is not left waiting.
        if (multi)
            curl->multi_wakeup(multi);
        else
            wake.notify_one();
    }

    void submit(Job job) {
        std::lock_guard lock(mutex);
        if (stopping) return;
        queue.push_back(std::move(job));
        ++pending;
        wakeWorker();
    }

    // Called once for each job or request the worker completes, with nullopt for a plain job. The
    // outcome is stored under the same lock that lowers the count, so whoever sees idle also finds
    // the outcome.
    void finished(std::optional<BackupOutcome> outcome) {
        std::lock_guard lock(mutex);
        if (outcome) outcomes.push_back(std::move(*outcome));
        // The destructor may have zeroed the count while this work was running; without the test
        // it would wrap around.
        if (pending > 0 && --pending == 0) idle.notify_all();
    }

    // Every failure here still ends in finished(); otherwise the pending count would never reach
    // zero and waitIdle() would run to its limit.
    void start(std::unique_ptr<Transfer> t) {
        if (!multi) {
            finished(BackupOutcome{t->label, false, 0, NO_LIBRARY, {}});
            return;
        }
        CURL* easy = curl->easy_init();
        if (!easy) {
            finished(BackupOutcome{t->label, false, 0, "通信の準備に失敗しました", {}});
            return;
        }
        const auto set = curl->easy_setopt;
        set(easy, CURLOPT_URL, t->url.c_str());
        if (t->method == HttpMethod::Put || t->method == HttpMethod::Patch) {
            t->headers = curl->slist_append(t->headers, "Content-Type: application/json");
            // An empty Expect header stops libcurl from asking for a 100 Continue before larger
            // bodies, which could add a wait.
            t->headers = curl->slist_append(t->headers, "Expect:");
            set(easy, CURLOPT_POSTFIELDS, t->body.data());
            set(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
            set(easy, CURLOPT_HTTPHEADER, t->headers);
        }
        // Setting POSTFIELDS makes the request a POST, so the real verb is put over it; GET is
        // already the default.
        if (t->method != HttpMethod::Get) set(easy, CURLOPT_CUSTOMREQUEST, httpMethodName(t->method));
        set(easy, CURLOPT_PROTOCOLS_STR, t->loopback ? "http,https" : "https");
        set(easy, CURLOPT_FOLLOWLOCATION, 0L);
        set(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
        set(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total.count()));
        set(easy, CURLOPT_NOSIGNAL, 1L);
        // Dropping a request whose name lookup still runs leaves the resolver thread behind
        // instead of joining it: a stalled lookup must not hold the quit.
        set(easy, CURLOPT_QUICK_EXIT, 1L);
        set(easy, CURLOPT_USERAGENT, "Ougon");
        set(easy, CURLOPT_WRITEFUNCTION, keepAnswer);
        set(easy, CURLOPT_WRITEDATA, t.get());
        set(easy, CURLOPT_ERRORBUFFER, t->error);
        if (t->loopback) set(easy, CURLOPT_NOPROXY, "*");
        if (curl->multi_add_handle(multi, easy) != CURLM_OK) {
            curl->easy_cleanup(easy);
            finished(BackupOutcome{t->label, false, 0, "通信の開始に失敗しました", {}});
            return;
        }
        // The map now owns the transfer; the object itself does not move, so the pointers given to
        // libcurl stay good.
        active.emplace(easy, std::move(t));
    }

    void collectFinished() {
        int left = 0;
        while (CURLMsg* msg = curl->multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // The message is only good until its handle is removed, so its handle and result are
            // copied first.
            CURL* easy = msg->easy_handle;
            const CURLcode code = msg->data.result;
            auto it = active.find(easy);
            BackupOutcome outcome;
            if (it != active.end()) {
                long status = 0;
                curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
                Transfer& t = *it->second;
                std::string error;
                // Checked before the code, which would report just a failed write.
                if (t.answer_too_long) error = "応答が大きすぎます";
                else if (code != CURLE_OK) error = t.error[0] ? t.error : curl->easy_strerror(code);
                outcome = BackupOutcome::of(t.label, status, std::move(error));
                outcome.body = std::move(t.answer);
                active.erase(it);
            }
            curl->multi_remove_handle(multi, easy);
            curl->easy_cleanup(easy);
            finished(std::move(outcome));
        }
    }

    void loop() {
        if (const CurlLibrary* lib = initialisedCurl()) {
            CURLM* m = lib->multi_init();
            // The library was opened before taking the lock, so submit() is not held up meanwhile;
            // the pointers are set under it because wakeWorker() reads them from other threads.
            std::lock_guard lock(mutex);
            curl = lib;
            multi = m;
        }
        for (;;) {
            std::deque<Job> jobs;
            {
                std::unique_lock lock(mutex);
                // Without libcurl the jobs still run and the requests fail, as to a dead server.
                if (!multi) wake.wait(lock, [this] { return stopping || !queue.empty(); });
                if (stopping) break;
                // The jobs run without the lock, so they may queue more work, which waits for the
                // next round.
                jobs.swap(queue);
            }
            for (Job& job : jobs) {
                if (auto* task = std::get_if<std::function<void()>>(&job)) {
                    try {
                        (*task)();
                    } catch (...) {
                        // A failing job must not take the worker down with it.
                    }
                    finished(std::nullopt);
                } else {
                    start(std::move(std::get<std::unique_ptr<Transfer>>(job)));
                }
            }
            if (!multi) continue;
            int running = 0;
            curl->multi_perform(multi, &running);
            collectFinished();
            // Sleeps at most a second; socket activity, libcurl's own timers or multi_wakeup() end
            // it sooner.
            curl->multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Requests cut off by the stop get no outcome. Handles go before the transfers whose
        // buffers they point to, and the multi handle goes last.
        for (auto& [easy, transfer] : active) {
            curl->multi_remove_handle(multi, easy);
            curl->easy_cleanup(easy);
        }
        active.clear();
        if (multi) curl->multi_cleanup(multi);
    }
};

BackupClient::BackupClient(BackupTimeouts timeouts) : impl_(std::make_unique<Impl>()) {
    impl_->timeouts = timeouts;
    // Started once the timeouts are set, as the worker reads them without the lock. The bare
    // pointer holds because the destructor joins before impl_ goes.
    impl_->worker = std::thread([impl = impl_.get()] { impl->loop(); });
}

BackupClient::~BackupClient() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
        impl_->queue.clear();
        impl_->pending = 0;
        impl_->idle.notify_all();
        impl_->wakeWorker();
    }
    // Joined outside the lock, which the worker needs to see the stop and leave its loop.
    impl_->worker.join();
}

BackupStatus BackupClient::checkDependencies() {
    const CurlLibrary* curl = CurlLibrary::shared();
    if (!curl) return BackupStatus::UnavailableMissing;
    if (!initialisedCurl()) return BackupStatus::UnavailableOther;
    const curl_version_info_data* info = curl->version_info(CURLVERSION_NOW);
    if (!info || !(info->features & CURL_VERSION_SSL)) return BackupStatus::UnavailableMissing;
    for (const char* const* p = info->protocols; p && *p; ++p)
        if (std::strcmp(*p, "https") == 0) return BackupStatus::Available;
    return BackupStatus::UnavailableMissing;
}

std::optional<UrlParts> BackupClient::splitUrl(std::string_view text) {
    const CurlLibrary* curl = CurlLibrary::shared();
    if (!curl) return std::nullopt;
    const auto cleanup = [curl](CURLU* u) { curl->url_cleanup(u); };
    std::unique_ptr<CURLU, decltype(cleanup)> url(curl->url(), cleanup);
    if (!url || curl->url_set(url.get(), CURLUPART_URL, std::string(text).c_str(), 0) != CURLUE_OK) return std::nullopt;
    const auto part = [&](CURLUPart which) {
        char* p = nullptr;
        // A part the URL lacks comes back as an error code, such as the port when none is written,
        // and becomes an empty string.
        if (curl->url_get(url.get(), which, &p, 0) != CURLUE_OK || !p) return std::string();
        std::string result(p);
        curl->free(p);
        return result;
    };
    return UrlParts{part(CURLUPART_SCHEME), part(CURLUPART_HOST),  part(CURLUPART_PORT),
                    part(CURLUPART_USER),   part(CURLUPART_PASSWORD), part(CURLUPART_PATH),
                    part(CURLUPART_QUERY),  part(CURLUPART_FRAGMENT)};
}

void BackupClient::run(std::function<void()> job) { impl_->submit(std::move(job)); }

// What the request needs from `database` and `node_path` is taken here, on the caller's thread, so
// neither must outlive the call.
void BackupClient::send(HttpMethod method, const BackupUrl& database, std::string_view node_path, std::string body,
                        std::string label, std::size_t max_answer) {
    auto transfer = std::make_unique<Transfer>();
    transfer->method = method;
    transfer->max_answer = max_answer;
    transfer->url = database.restUrl(node_path);
    transfer->loopback = database.isLoopback();
    transfer->body = std::move(body);
    transfer->label = std::move(label);
    impl_->submit(std::move(transfer));
}

bool BackupClient::canWait() { return true; }

// An idle client returns at once; on a timeout the work simply goes on. A job that calls this
// waits on itself, as it is still counted.
bool BackupClient::waitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(impl_->mutex);
    return impl_->idle.wait_for(lock, limit, [this] { return impl_->pending == 0; });
}

std::vector<BackupOutcome> BackupClient::takeOutcomes() {
    std::lock_guard lock(impl_->mutex);
    return std::exchange(impl_->outcomes, {});
}

}  // namespace ougon
