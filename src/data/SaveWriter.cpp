#include "data/SaveWriter.h"

#include <utility>

namespace ougon {

SaveWriter::SaveWriter(Write write) : write_(std::move(write)), thread_([this] { run(); }) {}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void SaveWriter::submit(SaveMap map, bool durable) {
    {
        std::lock_guard lock(mutex_);
        pending_ = Job{std::move(map), durable};
    }
    changed_.notify_all();
}

bool SaveWriter::cancelPending() {
    std::lock_guard lock(mutex_);
    const bool had = pending_.has_value();
    pending_.reset();
    return had;
}

void SaveWriter::waitIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !pending_ && !writing_; });
}

std::optional<SaveWriteReport> SaveWriter::takeOutcome() {
    if (!has_outcome_.load(std::memory_order_acquire)) return std::nullopt;
    std::lock_guard lock(mutex_);
    has_outcome_.store(false, std::memory_order_relaxed);
    return std::exchange(outcome_, std::nullopt);
}

void SaveWriter::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stop_ || pending_; });
        if (!pending_) return;  // asked to end, and everything is written
        std::optional<Job> job = std::exchange(pending_, std::nullopt);
        writing_ = true;
        lock.unlock();
        SaveWriteReport report = write_(job->map, job->durable);
        job.reset();  // freed outside the lock too
        lock.lock();
        writing_ = false;
        outcome_ = std::move(report);
        has_outcome_.store(true, std::memory_order_release);
        changed_.notify_all();
    }
}

}  // namespace ougon
