#pragma once
// The browser's lasting storage for the data folder: an IndexedDB-backed file system (IDBFS)
// mounted at a folder, copied in from IndexedDB before the game reads anything from it and out
// again after every save (the StorageSync backend). Asking the browser to keep it for good is the
// game's, at a purchase (System::askToKeepData).

#include <functional>
#include <string>

namespace ougon::web {

// Mounts `dir`, copies what IndexedDB holds into it and then calls `ready` (from the browser's
// event loop, later). A failure to read IndexedDB is logged; the game then starts without it.
void mountStorage(const std::string& dir, std::function<void()> ready);

}  // namespace ougon::web
