#pragma once
// Where written files last only some time after the write returns. On the desktop a save is on
// the disk once its fsync returns, so nothing is deferred. In the browser the data folder is a
// copy in memory that lasts once it has been copied into the browser's storage (IndexedDB),
// which ends later; the web platform sets a backend that starts that copy.

#include <functional>
#include <string>

namespace ougon {

class StorageSync {
public:
    // Called with an empty text when everything written before the sync started lasts, else
    // with why it may not.
    using Done = std::function<void(const std::string& error)>;
    using Backend = std::function<void(Done done)>;

    // Empty: nothing is deferred (the desktop).
    static void setBackend(Backend backend);
    static bool deferred();
    // Starts a sync of everything written so far; `done` runs on the main thread when it ends,
    // at once when nothing is deferred.
    static void start(Done done);
};

}  // namespace ougon
