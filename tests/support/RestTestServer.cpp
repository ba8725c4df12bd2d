/*
 * Runs a small HTTP server on the loopback interface that keeps a JSON tree and reads or changes
 * its nodes on request. One thread owns the connections and runs a poll loop: bytes gather in a
 * connection's input, become a request, are logged, then answered, delayed or left hanging as the
 * mode says, and the connection closes once an answer is sent. Test threads share the tree, log,
 * mode and switches with that loop under one mutex. A byte in a pipe wakes the loop when it has to
 * stop or to open or close its listening socket.
 */
#include "support/RestTestServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <list>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace ougon::test {

namespace {

using SteadyTime = std::chrono::steady_clock::time_point;

// The loop accepts and reads until a call would block; on a blocking descriptor that last call
// would stall the only server thread.
void setNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK); }

// Listens on 127.0.0.1:port (0 picks a free port); -1 on failure.
int openListener(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    const int yes = 1;
    // Lets setDown(false) bind the same port again while old connections on it are still in
    // TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 16) != 0) {
        close(fd);
        return -1;
    }
    setNonBlocking(fd);
    return fd;
}

std::string lower(std::string s) {
    // tolower is undefined for negative values, so the characters pass through unsigned char.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// "/users/abc.json?x=1" -> {"users", "abc"}.
std::vector<std::string> nodePath(std::string_view target) {
    target = target.substr(0, target.find('?'));
    if (target.size() >= 5 && target.substr(target.size() - 5) == ".json")
        target.remove_suffix(5);
    std::vector<std::string> parts;
    std::size_t pos = 0;
    // Empty parts are dropped, so "//a" gives {"a"}, while "/" and "/.json" give an empty path,
    // which means the root.
    while (pos <= target.size()) {
        std::size_t end = target.find('/', pos);
        if (end == std::string_view::npos) end = target.size();
        if (end > pos) parts.emplace_back(target.substr(pos, end - pos));
        pos = end + 1;
    }
    return parts;
}

// Every answer lets a page of any origin read it, as the hosted database does.
constexpr const char* CORS_HEADERS =
    "\r\nAccess-Control-Allow-Origin: *"
    "\r\nAccess-Control-Allow-Methods: GET, PUT, PATCH, DELETE, OPTIONS"
    "\r\nAccess-Control-Allow-Headers: Content-Type"
    "\r\nAccess-Control-Max-Age: 600";

std::string response(int status, const std::string& body) {
    const char* reason = status == 200 ? "OK" : status == 204 ? "No Content" : status == 400 ? "Bad Request"
                       : status == 401 ? "Unauthorized" : status == 404 ? "Not Found"
                       : status == 405 ? "Method Not Allowed" : "Internal Server Error";
    // The Connection: close header matches serve, which drops the connection after one answer.
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + CORS_HEADERS +
           "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

const std::string PERMISSION_DENIED = R"({"error":"Permission denied"})";

// The descriptor is not closed by a destructor; loop closes it. Once answered is set, no further
// request is parsed, even if output is still empty because the answer is delayed or withheld.
struct Connection {
    int fd = -1;
    std::string input, output;
    bool answered = false;                   // a response is queued or sent
    std::optional<SteadyTime> answer_at;     // slow mode: when to answer
    std::optional<RestTestServer::Request> delayed;
};

}  // namespace

struct RestTestServer::Impl {
    uint16_t port = 0;
    int listener = -1;
    // The loop polls the read end, wake[0]; poke writes to wake[1].
    int wake[2] = {-1, -1};
    std::thread thread;

    mutable std::mutex mutex;  // guards everything below
    // Mutable, like the mutex, so that the const waitForRequests can wait on it.
    mutable std::condition_variable received;
    std::condition_variable switched;
    bool stopping = false;
    bool down = false;
    Mode mode = Mode::Normal;
    std::chrono::milliseconds slow_delay{500};
    nlohmann::json root = nlohmann::json::object();
    std::vector<std::string> guarded;
    std::vector<Request> log;

    // Opens or closes the listening socket as setDown asked (mutex held; server thread only,
    // so no socket is closed while the thread polls it).
    void followDownSwitch() {
        // The port number is kept while down, so the server comes back under the same url. If
        // opening fails, listener stays -1 and the next pass of the loop tries again.
        if (down && listener >= 0) {
            close(listener);
            listener = -1;
        } else if (!down && listener < 0) {
            listener = openListener(port);
        }
        // Signalled on each pass, changed or not; the condition in setDown decides whether the
        // wait is over.
        switched.notify_all();
    }

    // The value of the byte means nothing; a readable pipe is enough to end the poll.
    void poke() {
        const char c = 0;
        [[maybe_unused]] auto n = write(wake[1], &c, 1);
    }

    // Null means that a step is absent or leads through something other than an object; an empty
    // path gives the root. The pointer is into the tree, so use it only while the mutex is held.
    const nlohmann::json* find(const std::vector<std::string>& path) const {
        const nlohmann::json* node = &root;
        for (const std::string& name : path) {
            if (!node->is_object() || !node->contains(name)) return nullptr;
            node = &(*node)[name];
        }
        return node;
    }

    // Creates what is missing and replaces any non-object on the way. With "a" holding 5, the path
    // a, b turns "a" into an object and returns a new null "b". The last node itself is left as it
    // is.
    nlohmann::json& make(const std::vector<std::string>& path) {
        nlohmann::json* node = &root;
        for (const std::string& name : path) {
            if (!node->is_object()) *node = nlohmann::json::object();
            node = &(*node)[name];
        }
        return *node;
    }

    // The root cannot be taken out of a parent, so it is emptied instead. An absent node or parent
    // is no error.
    void erase(const std::vector<std::string>& path) {
        if (path.empty()) {
            root = nlohmann::json::object();
            return;
        }
        std::vector<std::string> parent(path.begin(), path.end() - 1);
        // The cast is sound because root is not const and this method is not const either; only
        // find returns a const pointer.
        if (const nlohmann::json* p = find(parent); p && p->is_object())
            const_cast<nlohmann::json*>(p)->erase(path.back());
    }

    // Under a guarded node: whether the rules refuse `request` (see setGuarded).
    bool refused(const Request& request, const std::vector<std::string>& path) const {
        // With "users" guarded, GET /users.json is refused but GET /users/abc.json is allowed, and
        // PUT to /users/abc.json succeeds only while abc does not exist.
        for (const std::string& guard : guarded) {
            const auto prefix = nodePath("/" + guard);
            if (path.size() < prefix.size() || !std::equal(prefix.begin(), prefix.end(), path.begin())) continue;
            if (path.size() == prefix.size()) return true;  // never listed, written or removed whole
            if (request.method == "PATCH") return true;
            if (request.method == "PUT") return find(path) != nullptr;  // only where none is
        }
        return false;
    }

    // Applies one request to the tree (mutex held) and returns the response text.
    std::string apply(const Request& request) {
        const auto path = nodePath(request.path);
        if (request.method == "OPTIONS") return response(204, "");
        if (refused(request, path)) return response(401, PERMISSION_DENIED);
        if (request.method == "GET") {
            const nlohmann::json* node = find(path);
            // An absent node is answered with status 200 and null, not with 404.
            return response(200, node ? node->dump() : "null");
        }
        if (request.method == "DELETE") {
            erase(path);
            return response(200, "null");
        }
        if (request.method != "PATCH" && request.method != "PUT")
            return response(405, R"({"error":"method not allowed"})");
        // With exceptions switched off, bad JSON gives a discarded value, which is answered with
        // 400 below.
        const nlohmann::json value = nlohmann::json::parse(request.body, nullptr, false);
        if (value.is_discarded()) return response(400, R"({"error":"Invalid data; couldn't parse JSON object."})");
        if (request.method == "PUT") {
            // Writing null removes the node, so a PUT of null acts like DELETE.
            if (value.is_null()) erase(path);
            else make(path) = value;
            return response(200, value.dump());
        }
        if (!value.is_object()) return response(400, R"({"error":"Invalid data; PATCH needs an object."})");
        nlohmann::json& node = make(path);
        if (!node.is_object()) node = nlohmann::json::object();
        // Merges one level only: patching {"a":{"x":1}} replaces the whole of "a" and leaves its
        // siblings alone. A null child removes that name.
        for (const auto& [name, child] : value.items()) {
            if (child.is_null()) node.erase(name);
            else node[name] = child;
        }
        return response(200, value.dump());
    }

    // A complete request in `c.input`, or none yet. Malformed input answers 400 at once.
    std::optional<Request> parse(Connection& c) {
        // Works on the whole input each time and consumes nothing, so an incomplete request is
        // simply tried again when more bytes have come.
        const auto head_end = c.input.find("\r\n\r\n");
        if (head_end == std::string::npos) return std::nullopt;
        Request request;
        std::size_t length = 0;
        std::size_t line_end = c.input.find("\r\n");
        {
            const std::string line = c.input.substr(0, line_end);
            // In "GET /users/abc.json HTTP/1.1" the first and last spaces enclose the path; if
            // they are the same space, a part is missing.
            const auto a = line.find(' '), b = line.rfind(' ');
            if (a == std::string::npos || b == a) {
                c.output = response(400, R"({"error":"bad request line"})");
                c.answered = true;
                return std::nullopt;
            }
            request.method = line.substr(0, a);
            request.path = line.substr(a + 1, b - a - 1);
        }
        // The last header ends where the blank line begins, so line_end reaches head_end exactly
        // and the walk stops there.
        while (line_end < head_end) {
            const std::size_t start = line_end + 2;
            line_end = c.input.find("\r\n", start);
            const std::string line = c.input.substr(start, line_end - start);
            const auto colon = line.find(':');
            if (colon == std::string::npos) continue;
            const std::string name = lower(line.substr(0, colon));
            // Header names ignore case, hence the lower-cased name. stoul skips the space after
            // the colon and throws on text that is no number, which serve turns into a 400.
            // Without this header the body counts as empty.
            if (name == "content-length") length = std::stoul(line.substr(colon + 1));
        }
        if (c.input.size() < head_end + 4 + length) return std::nullopt;
        request.body = c.input.substr(head_end + 4, length);
        return request;
    }

    void onRequest(Connection& c, Request request) {
        // The lock is held until the method returns, so in Normal mode a test woken by
        // waitForRequests already finds the change in the tree. Logging comes before the mode is
        // looked at, so failed and hanging requests are counted too.
        std::lock_guard lock(mutex);
        log.push_back(request);
        received.notify_all();
        c.answered = true;
        // A browser's preflight is answered whatever the mode, as the hosted service's edge does.
        const Mode answer_mode = request.method == "OPTIONS" ? Mode::Normal : mode;
        switch (answer_mode) {
            case Mode::Normal: c.output = apply(request); break;
            case Mode::Fail: c.output = response(500, R"({"error":"internal error"})"); break;
            case Mode::Hang: break;  // never answered
            case Mode::Slow:
                // The request is kept and applied only when the delay is over; until then the tree
                // does not show it.
                c.answer_at = std::chrono::steady_clock::now() + slow_delay;
                c.delayed = std::move(request);
                break;
        }
    }

    void loop() {
        std::list<Connection> connections;
        for (;;) {
            std::vector<pollfd> fds;
            {
                // The switches are read before the poll set is built, so a socket closed here is
                // no longer in it.
                std::lock_guard lock(mutex);
                if (stopping) break;
                followDownSwitch();
            }
            const int listen_fd = listener;
            // The order matters: the pipe is entry 0 and the listener, if open, entry 1, and both
            // are looked up by index after the poll.
            fds.push_back({wake[0], POLLIN, 0});
            if (listen_fd >= 0) fds.push_back({listen_fd, POLLIN, 0});
            int timeout = 1000;
            const auto now = std::chrono::steady_clock::now();
            for (Connection& c : connections) {
                // POLLOUT is asked for only while output waits, since an idle socket is nearly
                // always writable and would keep the poll from sleeping.
                fds.push_back({c.fd, static_cast<short>(c.output.empty() ? POLLIN : POLLIN | POLLOUT), 0});
                if (c.answer_at) {
                    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(*c.answer_at - now);
                    // Shortens the sleep to the nearest delayed answer: with 700 and 300 ms left,
                    // the timeout goes from 1000 to 700 to 300. An overdue answer gives 0.
                    timeout = std::clamp(static_cast<int>(wait.count()), 0, timeout);
                }
            }
            poll(fds.data(), fds.size(), timeout);

            if (fds[0].revents & POLLIN) {
                char buf[64];
                // Empties the pipe, or a byte already acted on would wake the next poll again.
                while (read(wake[0], buf, sizeof buf) > 0) {}
            }
            if (listen_fd >= 0 && (fds[1].revents & POLLIN)) {
                for (int fd; (fd = accept(listen_fd, nullptr, nullptr)) >= 0;) {
                    setNonBlocking(fd);
                    connections.emplace_back().fd = fd;
                }
            }
            // Each connection gets a step on each pass, whatever poll reported, because a delayed
            // answer falls due without any socket event.
            for (auto it = connections.begin(); it != connections.end();) {
                if (serve(*it)) {
                    ++it;
                } else {
                    close(it->fd);
                    it = connections.erase(it);
                }
            }
        }
        for (Connection& c : connections) close(c.fd);
    }

    // One step of a connection; false when it is finished and should be closed.
    bool serve(Connection& c) {
        char buf[16384];
        // Reads even after the request was taken; this is how a hanging or delayed connection
        // notices that its client left. A delayed request whose client has gone is dropped without
        // being applied.
        for (;;) {
            const ssize_t n = recv(c.fd, buf, sizeof buf, 0);
            if (n > 0) {
                c.input.append(buf, static_cast<std::size_t>(n));
                continue;
            }
            if (n == 0) return false;  // the client went away
            if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
            break;
        }
        if (!c.answered) {
            try {
                if (auto request = parse(c)) onRequest(c, std::move(*request));
            } catch (const std::exception&) {
                c.output = response(400, R"({"error":"bad request"})");
                c.answered = true;
            }
        }
        // apply needs the mutex, which serve does not hold on entry.
        if (c.answer_at && std::chrono::steady_clock::now() >= *c.answer_at) {
            std::lock_guard lock(mutex);
            c.output = apply(*c.delayed);
            c.answer_at.reset();
        }
        while (!c.output.empty()) {
            // MSG_NOSIGNAL turns a write to a departed client into an error return; otherwise
            // SIGPIPE would by default end the test process.
            const ssize_t n = send(c.fd, c.output.data(), c.output.size(), MSG_NOSIGNAL);
            if (n > 0) {
                // A send may take only part of the text. The rest stays in output and goes out
                // when poll reports the socket writable.
                c.output.erase(0, static_cast<std::size_t>(n));
                if (c.output.empty()) return false;  // answered in full: close
                continue;
            }
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
        return true;
    }
};

RestTestServer::RestTestServer() : impl_(std::make_unique<Impl>()) {
    // Port 0 lets the system choose, so servers running side by side do not collide; getsockname
    // below finds out which port it was.
    impl_->listener = openListener(0);
    if (impl_->listener < 0 || pipe(impl_->wake) != 0)
        throw std::runtime_error("test server: cannot listen on the loopback interface");
    setNonBlocking(impl_->wake[0]);
    sockaddr_in addr{};
    socklen_t size = sizeof addr;
    getsockname(impl_->listener, reinterpret_cast<sockaddr*>(&addr), &size);
    impl_->port = ntohs(addr.sin_port);
    // Started last, because the loop uses the listener, pipe and port at once. It captures the
    // Impl, which the destructor keeps alive until the thread has been joined.
    impl_->thread = std::thread([impl = impl_.get()] { impl->loop(); });
}

RestTestServer::~RestTestServer() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    // The poke cuts the poll short, which could otherwise sleep for up to a second. The
    // descriptors are closed only after the join, when the thread can no longer be polling them.
    impl_->poke();
    impl_->thread.join();
    if (impl_->listener >= 0) close(impl_->listener);
    close(impl_->wake[0]);
    close(impl_->wake[1]);
}

std::string RestTestServer::url() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

uint16_t RestTestServer::port() const { return impl_->port; }

// Affects requests taken from now on; one already delayed or left hanging stays so.
void RestTestServer::setMode(Mode mode) {
    std::lock_guard lock(impl_->mutex);
    impl_->mode = mode;
}

void RestTestServer::setSlowDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(impl_->mutex);
    impl_->slow_delay = delay;
}

// Returns only when the server thread has really opened or closed the socket, so a test can
// connect, or expect a refusal, right away. Connections already accepted are still served.
void RestTestServer::setDown(bool down) {
    std::unique_lock lock(impl_->mutex);
    impl_->down = down;
    impl_->poke();
    // The wait releases the mutex, which the loop needs to make the switch.
    const bool done = impl_->switched.wait_for(lock, std::chrono::seconds(5), [&] {
        return (impl_->listener < 0) == down;
    });
    if (!done) throw std::runtime_error("test server: cannot switch the listening socket");
}

// Guards add up; each call protects one more node.
void RestTestServer::setGuarded(std::string_view path) {
    std::lock_guard lock(impl_->mutex);
    impl_->guarded.emplace_back(path);
}

// Writes straight into the tree, past the mode, the guards and the log.
void RestTestServer::put(std::string_view path, nlohmann::json value) {
    std::lock_guard lock(impl_->mutex);
    impl_->make(nodePath(std::string("/") + std::string(path))) = std::move(value);
}

// Returns a copy, since the server thread may change the tree as soon as the lock is released.
nlohmann::json RestTestServer::tree() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->root;
}

nlohmann::json RestTestServer::get(std::string_view path) const {
    std::lock_guard lock(impl_->mutex);
    const nlohmann::json* node = impl_->find(nodePath(std::string("/") + std::string(path)));
    // An absent node and a stored null both come back as null.
    return node ? *node : nlohmann::json();
}

std::vector<RestTestServer::Request> RestTestServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->log;
}

// The count is the total since the server was built, so requests already logged satisfy it at
// once. False means that the limit ran out first.
bool RestTestServer::waitForRequests(std::size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->received.wait_for(lock, limit, [&] { return impl_->log.size() >= count; });
}

}  // namespace ougon::test
