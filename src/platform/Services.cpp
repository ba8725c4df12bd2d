/*
 * Keeps the program's time, randomness, log and settings as process-wide state behind static
 * functions. Frame time sits in class statics; each other service keeps its state in a
 * function-local static, built on first use and shared by later calls. Clock readings add a
 * shiftable offset to a system or manual base, and both log levels pass through one locked writer.
 * Settings start from build constants, the environment and the executable's location.
 */
#include "platform/Services.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <random>
#include <system_error>

#include "BuildSettings.h"
#include "platform/AssetsLocation.h"

namespace ougon {

// ---- Time -------------------------------------------------------------------------------------

void Time::beginFrame(float dt) {
    delta_ = dt;
    ++frames_;
}

// ---- Clock ------------------------------------------------------------------------------------

namespace {
struct ClockState {
    std::chrono::system_clock::duration offset{};
    bool manual = false;
    Clock::TimePoint manual_now{};
};
ClockState& clockState() {
    static ClockState s;
    return s;
}
// The cast truncates toward zero, dropping fractions of a clock tick; negative seconds give a
// backward step.
std::chrono::system_clock::duration toDuration(double seconds) {
    return std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds));
}
}  // namespace

Clock::TimePoint Clock::now() {
    const ClockState& s = clockState();
    const TimePoint base = s.manual ? s.manual_now : std::chrono::system_clock::now();
    // The offset counts in both modes: a manual start at 1000 s, shift(60) and advanceManual(0.5)
    // read 1060.5 s.
    return base + s.offset;
}

void Clock::shift(double seconds) { clockState().offset += toDuration(seconds); }

// Leaves an earlier shift in force; only reset() clears it.
void Clock::setManual(TimePoint start) {
    ClockState& s = clockState();
    s.manual = true;
    s.manual_now = start;
}

void Clock::advanceManual(double seconds) { clockState().manual_now += toDuration(seconds); }

void Clock::reset() { clockState() = ClockState{}; }

long Clock::utcOffsetSeconds(TimePoint t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    // A failed conversion counts as UTC. The offset is the one in force at `t`, daylight saving
    // included.
    if (!localtime_r(&tt, &local)) return 0;
    return local.tm_gmtoff;
}

// ---- Random -----------------------------------------------------------------------------------

namespace {
std::mt19937_64& generator() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}
}  // namespace

void Random::seed(uint64_t s) { generator().seed(s); }

int Random::range(int a, int b) {
    // An empty range returns before drawing, so the generator's sequence does not move. The
    // distribution includes both its ends, hence b - 1: range(0, 3) gives 0, 1 or 2.
    if (b <= a) return a;
    return std::uniform_int_distribution<int>(a, b - 1)(generator());
}

float Random::range(float a, float b) {
    // A uniform fraction in [0, 1] with both ends reachable, scaled onto [a, b].
    const double u = static_cast<double>(generator()() >> 11) / static_cast<double>((1ull << 53) - 1);
    // Widening to double first keeps b - a from overflowing float. Rounding back may step past an
    // end, so the result is clamped, with the ends swapped when a > b because std::clamp needs
    // them ordered.
    const float r = static_cast<float>(a + (static_cast<double>(b) - a) * u);
    return a <= b ? std::clamp(r, a, b) : std::clamp(r, b, a);
}

// ---- DevLog -----------------------------------------------------------------------------------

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
    // Held across printing and recording, so both keep the same line order between threads.
    std::lock_guard lock(s.mutex);
    if (!s.quiet) {
        // The explicit length is needed because a string_view may lack a terminating null.
        std::fprintf(stderr, "%s%.*s\n", error ? "[error] " : "", static_cast<int>(line.size()), line.data());
    }
    s.recent.push_back({error, std::string(line)});
    if (s.recent.size() > kRecentLines) s.recent.pop_front();
}
}  // namespace

void DevLog::info(std::string_view line) { writeLine(false, line); }
void DevLog::error(std::string_view line) { writeLine(true, line); }

// Returns the live record, not a copy: later lines and clearRecent() change it.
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

// ---- AppConfig --------------------------------------------------------------------------------

namespace {
// The per-user data directory of the desktop (the same place SDL's preference path names).
std::string defaultDataDir() {
    std::filesystem::path base;
    // A variable set to an empty string counts as unset and falls through to the next choice,
    // ending at the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = ".";
    }
    return (base / build::COMPANY_NAME / build::PRODUCT_NAME).string();
}

// The assets of the running executable (a build folder or an installed copy).
std::string defaultAssetsDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The error_code overload reports failure without throwing; the directory is then left empty.
    return ec ? std::string() : assetsDirNear(exe.parent_path().string());
}
}  // namespace

AppConfig& AppConfig::get() {
    // Runs once; callers then share this mutable object, so overrides persist.
    static AppConfig config = [] {
        AppConfig c;
        c.app_identifier = build::APP_IDENTIFIER;
        c.company_name = build::COMPANY_NAME;
        c.product_name = build::PRODUCT_NAME;
        c.data_dir = defaultDataDir();
        c.assets_dir = defaultAssetsDir();
        return c;
    }();
    return config;
}

}  // namespace ougon
