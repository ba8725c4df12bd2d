#pragma once
// The engine's single sources of frame time, wall-clock time, randomness, the development log and
// the run's settings. Nothing else in the program reads a clock or calls rand.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace ougon {

// Elapsed seconds of the current frame, set by the frame loop (clamped there).
class Time {
public:
    static float deltaTime() { return delta_; }
    static uint64_t frameCount() { return frames_; }
    static void beginFrame(float dt);

private:
    static inline float delta_ = 0.f;
    static inline uint64_t frames_ = 0;
};

// Wall clock: the system clock plus an offset that tests and the headless runner shift.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint now();
    static void shift(double seconds);
    // Headless runs: the wall clock advances only with the frames (fixed step).
    static void setManual(TimePoint start);
    static void advanceManual(double seconds);
    static void reset();  // back to the system clock, no offset
    // Local time zone's offset from UTC at `t`, in seconds (east positive).
    static long utcOffsetSeconds(TimePoint t);
};

// One seeded generator for the whole program.
class Random {
public:
    static void seed(uint64_t s);
    // Integer in [a, b); a when b <= a.
    static int range(int a, int b);
    // Real in [a, b], both ends included.
    static float range(float a, float b);
};

// The platform's development log: plain and error lines, to standard error, with a bounded
// record of the latest lines that tests can read.
class DevLog {
public:
    static void info(std::string_view line);
    static void error(std::string_view line);
    struct Entry {
        bool error;
        std::string text;
    };
    static const std::deque<Entry>& recent();
    static void clearRecent();
    static void setQuiet(bool quiet);  // tests: keep records, print nothing
};

// What this run was started with: build settings, possibly overridden on the command line.
struct AppConfig {
    std::string app_identifier;  // contains "dev" in development builds
    std::string company_name;
    std::string product_name;
    std::string data_dir;  // persistent data directory, no trailing slash
    std::string assets_dir;
    std::string cloud_url;  // overrides both database URLs when not empty
    std::string ads_mode = "finish";  // finish | skip | fail | unavailable
    float ad_seconds = 5.f;
    bool headless = false;

    static AppConfig& get();
};

}  // namespace ougon
