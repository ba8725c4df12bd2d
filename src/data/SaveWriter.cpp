/*
 * Passes complete copies of the save map from a calling thread to one worker thread through a
 * single pending slot. submit fills its own buffer and swaps it into the slot; run swaps it out,
 * writes it with the mutex released and posts the report for takeOutcome. One condition variable
 * carries news both ways, so each waiter tests its own predicate.
 */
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

void SaveWriter::submit(const SaveMap& map, bool durable) {
    // Assigned entry by entry, the strings keep their buffers from the saves before.
    staging_.resize(map.size());
    auto entry = staging_.begin();
    for (const auto& [key, value] : map) {
        entry->first = key;
        entry->second = value;
        ++entry;
    }
    {
        std::lock_guard lock(mutex_);
        std::swap(staging_, pending_);
        has_pending_ = true;
        pending_durable_ = durable;
    }
    // Both the writer and callers of waitIdle may sleep on changed_; waking just one could pick
    // the wrong waiter.
    changed_.notify_all();
}

bool SaveWriter::cancelPending() {
    std::lock_guard lock(mutex_);
    return std::exchange(has_pending_, false);
}

void SaveWriter::waitIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !has_pending_ && !writing_; });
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
        changed_.wait(lock, [this] { return stop_ || has_pending_; });
        if (!has_pending_) return;  // asked to end, and everything is written
        std::swap(pending_, working_);
        has_pending_ = false;
        // Set under the same lock that clears has_pending_, so waitIdle cannot see both false
        // between taking a save and writing it.
        writing_ = true;
        const bool durable = pending_durable_;
        lock.unlock();
        SaveWriteReport report = write_(working_, durable);
        lock.lock();
        writing_ = false;
        outcome_ = std::move(report);
        has_outcome_.store(true, std::memory_order_release);
        changed_.notify_all();
    }
}

}  // namespace ougon
