/*
 * Each level's entry point goes through writeLine, which prints the line unless quiet is set and
 * then appends it to a bounded record. Both steps happen under one mutex, so lines from several
 * threads are printed and recorded in the same order.
 */
#include "base/DevLog.h"

#include <cstdio>
#include <mutex>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten/console.h>
#endif

namespace ougon {

namespace {
constexpr std::size_t kRecentLines = 2000;
struct LogState {
    std::mutex mutex;  // the cloud client may log from its worker thread
    std::deque<DevLog::Entry> recent;
    bool quiet = false;
};
// A function-local static is built on first use, so a log call made during another file's static
// initialisation still finds a constructed mutex and deque.
LogState& logState() {
    static LogState s;
    return s;
}
enum class Level { Info, Warning, Error };

void print(Level level, std::string_view line) {
#ifdef __EMSCRIPTEN__
    // A page's console sorts by level: each line goes there as what it is, not as the error that
    // standard error becomes.
    const std::string text(line);
    if (level == Level::Error)
        emscripten_console_error(text.c_str());
    else if (level == Level::Warning)
        emscripten_console_warn(text.c_str());
    else
        emscripten_console_log(text.c_str());
#else
    const char* prefix = level == Level::Error ? "[error] " : level == Level::Warning ? "[warning] " : "";
    // The precision bounds the read, because a string_view need not end in a terminator.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
#endif
}

void writeLine(Level level, std::string_view line) {
    LogState& s = logState();
    std::lock_guard lock(s.mutex);
    if (!s.quiet) print(level, line);
    // Stored as an owned string, since the caller's view may not outlive the call.
    s.recent.push_back({level == Level::Error, std::string(line)});
    // One line enters per call, so one pop keeps the cap: the 2001st line drops the oldest.
    if (s.recent.size() > kRecentLines) s.recent.pop_front();
}
}  // namespace

void DevLog::info(std::string_view line) { writeLine(Level::Info, line); }
void DevLog::warning(std::string_view line) { writeLine(Level::Warning, line); }
void DevLog::error(std::string_view line) { writeLine(Level::Error, line); }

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
