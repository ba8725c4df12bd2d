/*
 * Sends info and error lines through one function that, under a mutex, prints the line unless
 * quiet is set and then records it in a queue.
 */
#include "base/DevLog.h"

#include <cstdio>
#include <mutex>

namespace ougon {

namespace {
constexpr std::size_t kRecentLines = 2000;
struct LogState {
    std::mutex mutex;  // the cloud client may log from its worker thread
    std::deque<DevLog::Entry> recent;
    bool quiet = false;
};
LogState& logState() {
    static LogState s;
    return s;
}
void writeLine(bool error, std::string_view line) {
    LogState& s = logState();
    std::lock_guard lock(s.mutex);
    if (!s.quiet) {
        // A string_view need not end in a null character, so its length is passed as the
        // precision.
        std::fprintf(stderr, "%s%.*s\n", error ? "[error] " : "", static_cast<int>(line.size()), line.data());
    }
    s.recent.push_back({error, std::string(line)});
    // Each call adds one line, so dropping one from the front keeps the newest 2000.
    if (s.recent.size() > kRecentLines) s.recent.pop_front();
}
}  // namespace

void DevLog::info(std::string_view line) { writeLine(false, line); }
void DevLog::error(std::string_view line) { writeLine(true, line); }

const std::deque<DevLog::Entry>& DevLog::recent() { return logState().recent; }

void DevLog::clearRecent() {
    LogState& s = logState();
    std::lock_guard lock(s.mutex);
    s.recent.clear();
}

void DevLog::setQuiet(bool quiet) {
    LogState& s = logState();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

}  // namespace ougon
