#pragma once
// One thread that writes saves behind the game's back, so a slow disk (an fsync can stall for
// tens of milliseconds on a phone's flash) never holds up a frame. Latest wins: a save handed
// over while another is being written waits, and a newer one replaces it unwritten. The outcome
// of the last finished write waits here until the main thread takes it.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "data/SaveFailure.h"
#include "data/SaveFile.h"

namespace ougon {

struct SaveWriteReport {
    bool ok = true;
    std::string error;         // why the last save failed; the previous file is intact
    SaveFailureCause cause = SaveFailureCause::None;
    std::string backup_error;  // the previous generation could not be kept (the save went on)
};

class SaveWriter {
public:
    // Writes one complete store; called on the writer thread, so it must touch nothing the main
    // thread changes.
    using Write = std::function<SaveWriteReport(const SaveEntries& entries, bool durable)>;

    explicit SaveWriter(Write write);
    // Writes what is still pending, then ends the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Queues a copy of `map` to be written, replacing a queued one that has not been started.
    // Call from one thread only (the copy is made there, outside the lock).
    void submit(const SaveMap& map, bool durable);
    // Drops the queued save, if any; true when there was one. A write under way goes on.
    bool cancelPending();
    // Returns once nothing is queued or being written.
    void waitIdle();
    // The outcome of the last write finished since the last call; nullopt when none finished.
    std::optional<SaveWriteReport> takeOutcome();

private:
    void run();

    Write write_;
    // Three copies of a store take turns, so that after the first saves none allocates: the
    // caller fills staging_, swaps it with pending_ under the lock, the writer swaps pending_
    // with working_ and writes that.
    SaveEntries staging_;  // the caller's thread only
    SaveEntries working_;  // the writer thread only
    std::mutex mutex_;
    std::condition_variable changed_;  // a save queued, a write finished, or the end asked for
    SaveEntries pending_;
    bool has_pending_ = false;
    bool pending_durable_ = true;
    bool writing_ = false;
    bool stop_ = false;
    std::optional<SaveWriteReport> outcome_;
    std::atomic<bool> has_outcome_{false};  // lets the main thread look each frame without the lock
    std::thread thread_;                    // last: started once the members above exist
};

}  // namespace ougon
