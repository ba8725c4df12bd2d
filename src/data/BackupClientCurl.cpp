#include "data/BackupClient.h"

#include <curl/curl.h>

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

namespace ougon {

namespace {

CURLcode globalInit() {
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    return result;
}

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

    ~Transfer() { curl_slist_free_all(headers); }
};

// Keeps the answer up to the request's bound (none kept without one); a longer one ends the
// request.
size_t keepAnswer(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->max_answer == 0) return n;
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
    CURLM* multi = nullptr;

    std::mutex mutex;  // guards the fields down to `outcomes`
    std::condition_variable idle;
    std::deque<Job> queue;
    std::size_t pending = 0;  // queued jobs plus requests in flight
    bool stopping = false;
    std::vector<BackupOutcome> outcomes;

    std::map<CURL*, std::unique_ptr<Transfer>> active;  // worker thread only
    std::thread worker;

    void submit(Job job) {
        {
            std::lock_guard lock(mutex);
            if (stopping) return;
            queue.push_back(std::move(job));
            ++pending;
        }
        if (multi) curl_multi_wakeup(multi);
    }

    void finished(std::optional<BackupOutcome> outcome) {
        std::lock_guard lock(mutex);
        if (outcome) outcomes.push_back(std::move(*outcome));
        if (pending > 0 && --pending == 0) idle.notify_all();
    }

    void start(std::unique_ptr<Transfer> t) {
        CURL* easy = curl_easy_init();
        if (!easy) {
            finished(BackupOutcome{t->label, false, 0, "通信の準備に失敗しました", {}});
            return;
        }
        curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str());
        if (t->method == HttpMethod::Put || t->method == HttpMethod::Patch) {
            t->headers = curl_slist_append(t->headers, "Content-Type: application/json");
            t->headers = curl_slist_append(t->headers, "Expect:");
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
        }
        if (t->method != HttpMethod::Get) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, httpMethodName(t->method));
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, t->loopback ? "http,https" : "https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total.count()));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Dropping a request whose name lookup still runs leaves the resolver thread behind
        // instead of joining it: a stalled lookup must not hold the quit.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Ougon");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keepAnswer);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
        if (t->loopback) curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            curl_easy_cleanup(easy);
            finished(BackupOutcome{t->label, false, 0, "通信の開始に失敗しました", {}});
            return;
        }
        active.emplace(easy, std::move(t));
    }

    void collectFinished() {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            const CURLcode code = msg->data.result;
            auto it = active.find(easy);
            BackupOutcome outcome;
            if (it != active.end()) {
                long status = 0;
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
                Transfer& t = *it->second;
                std::string error;
                if (t.answer_too_long) error = "応答が大きすぎます";
                else if (code != CURLE_OK) error = t.error[0] ? t.error : curl_easy_strerror(code);
                outcome = BackupOutcome::of(t.label, status, std::move(error));
                outcome.body = std::move(t.answer);
                active.erase(it);
            }
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            finished(std::move(outcome));
        }
    }

    void loop() {
        for (;;) {
            std::deque<Job> jobs;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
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
            int running = 0;
            curl_multi_perform(multi, &running);
            collectFinished();
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& [easy, transfer] : active) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
        active.clear();
    }
};

BackupClient::BackupClient(BackupTimeouts timeouts) : impl_(std::make_unique<Impl>()) {
    impl_->timeouts = timeouts;
    if (globalInit() == CURLE_OK) impl_->multi = curl_multi_init();
    if (impl_->multi) impl_->worker = std::thread([impl = impl_.get()] { impl->loop(); });
}

BackupClient::~BackupClient() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
        impl_->queue.clear();
        impl_->pending = 0;
        impl_->idle.notify_all();
    }
    if (impl_->multi) curl_multi_wakeup(impl_->multi);
    if (impl_->worker.joinable()) impl_->worker.join();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

BackupStatus BackupClient::checkDependencies() {
    if (globalInit() != CURLE_OK) return BackupStatus::UnavailableOther;
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    if (!info || !(info->features & CURL_VERSION_SSL)) return BackupStatus::UnavailableMissing;
    for (const char* const* p = info->protocols; p && *p; ++p)
        if (std::strcmp(*p, "https") == 0) return BackupStatus::Available;
    return BackupStatus::UnavailableMissing;
}

std::optional<UrlParts> BackupClient::splitUrl(std::string_view text) {
    struct UrlDeleter {
        void operator()(CURLU* u) const { curl_url_cleanup(u); }
    };
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(text).c_str(), 0) != CURLUE_OK) return std::nullopt;
    const auto part = [&](CURLUPart which) {
        char* p = nullptr;
        if (curl_url_get(url.get(), which, &p, 0) != CURLUE_OK || !p) return std::string();
        std::string result(p);
        curl_free(p);
        return result;
    };
    return UrlParts{part(CURLUPART_SCHEME), part(CURLUPART_HOST),  part(CURLUPART_PORT),
                    part(CURLUPART_USER),   part(CURLUPART_PASSWORD), part(CURLUPART_PATH),
                    part(CURLUPART_QUERY),  part(CURLUPART_FRAGMENT)};
}

void BackupClient::run(std::function<void()> job) {
    if (!impl_->multi) {
        job();  // no worker without libcurl: the job still completes, on this thread
        return;
    }
    impl_->submit(std::move(job));
}

void BackupClient::send(HttpMethod method, const BackupUrl& database, std::string_view node_path, std::string body,
                        std::string label, std::size_t max_answer) {
    auto transfer = std::make_unique<Transfer>();
    transfer->method = method;
    transfer->max_answer = max_answer;
    transfer->url = database.restUrl(node_path);
    transfer->loopback = database.isLoopback();
    transfer->body = std::move(body);
    transfer->label = std::move(label);
    if (!impl_->multi) {
        std::lock_guard lock(impl_->mutex);
        impl_->outcomes.push_back({transfer->label, false, 0, "通信ライブラリを初期化できません", {}});
        return;
    }
    impl_->submit(std::move(transfer));
}

bool BackupClient::canWait() { return true; }

bool BackupClient::waitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(impl_->mutex);
    return impl_->idle.wait_for(lock, limit, [this] { return impl_->pending == 0; });
}

std::vector<BackupOutcome> BackupClient::takeOutcomes() {
    std::lock_guard lock(impl_->mutex);
    return std::exchange(impl_->outcomes, {});
}

}  // namespace ougon
