/*
 * Writes one text line a frame through a buffered C stream, flushing by elapsed monotonic time
 * rather than by line count.
 */
#include "app/FrameLog.h"

#include <time.h>

#include <stdexcept>

#include "core/Enums.h"
#include "core/GameData.h"

namespace ougon {
namespace {

constexpr long long FLUSH_EVERY_NS = 250'000'000;

long long nanoseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

}  // namespace

FrameLog::FrameLog(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {
    // A throw here means the destructor never runs, so fclose never gets a null.
    if (!file_) throw std::runtime_error("cannot write the frame log " + path);
}

// Closing also writes out the lines still buffered.
FrameLog::~FrameLog() { std::fclose(file_); }

void FrameLog::record(unsigned long long texts_rasterised) {
    const std::string_view state = name(GameData::scene);
    const long long now = nanoseconds(CLOCK_MONOTONIC);
    // The length goes in with %.*s because a string_view need not end in a null byte.
    std::fprintf(file_, "%lld %lld %.*s %llu\n", now, nanoseconds(CLOCK_PROCESS_CPUTIME_ID), int(state.size()),
                 state.data(), texts_rasterised);
    if (flushed_at_ < 0 || now - flushed_at_ >= FLUSH_EVERY_NS) {
        std::fflush(file_);
        flushed_at_ = now;
    }
}

}  // namespace ougon
