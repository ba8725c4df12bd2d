#include "platform/web/WebStorage.h"

#include <emscripten.h>

#include <map>
#include <utility>

#include "base/DevLog.h"
#include "platform/StorageSync.h"

namespace ougon::web {

namespace {

std::function<void()> on_mounted;
int next_sync = 1;
std::map<int, StorageSync::Done> syncs;  // waiting for IndexedDB, by number

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void ougon_storage_mounted(const char* error) {
    if (error && *error) DevLog::error(std::string("保存領域を読み込めません: ") + error);
    if (auto ready = std::exchange(on_mounted, {})) ready();
}

EMSCRIPTEN_KEEPALIVE void ougon_storage_synced(int id, const char* error) {
    auto it = syncs.find(id);
    if (it == syncs.end()) return;
    StorageSync::Done done = std::move(it->second);
    syncs.erase(it);
    done(error ? error : "");
}

}  // extern "C"

namespace {

// FS.syncfs runs one copy at a time and refuses one asked for while another runs, so copies asked
// for meanwhile wait and are done together by one more copy, which sees every file written.
// Before it, the files changed since the last copy are put into IndexedDB at once, within this
// event: FS.syncfs first reads what IndexedDB holds, and a page being closed may not live to see
// that answer. The full copy then also removes what was removed and tells when all of it lasts.
EM_JS(void, js_sync_storage, (int id), {
    const state = Module.ougonSyncState || (Module.ougonSyncState = {running: false, waiting: [], stored: {}});
    const localTimes = () => {
        const times = {};
        IDBFS.getLocalSet(FS.lookupPath(Module.ougonStorageDir).node.mount, (err, local) => {
            if (err) return;
            for (const path in local.entries) times[path] = local.entries[path].timestamp.getTime();
        });
        return times;
    };
    try {
        const mount = FS.lookupPath(Module.ougonStorageDir).node.mount;
        const times = localTimes();
        const changed = Object.keys(times).filter((path) => !(state.stored[path] >= times[path]));
        if (changed.length) {
            IDBFS.getDB(mount.mountpoint, (err, db) => {
                if (err) return;
                const transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
                const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
                for (const path of changed) {
                    IDBFS.loadLocalEntry(path, (e, entry) => { if (!e) IDBFS.storeRemoteEntry(store, path, entry, () => {}); });
                }
                // Committed now, not once the page has heard back about every write: a page being
                // closed hears nothing more, and its unfinished transaction is dropped.
                if (transaction.commit) transaction.commit();
            });
        }
    } catch (e) {
        // The full copy below reports what fails.
    }
    state.waiting.push(id);
    if (state.running) return;
    const run = () => {
        const ids = state.waiting.splice(0);
        const times = localTimes();
        state.running = true;
        FS.syncfs(false, (err) => {
            state.running = false;
            if (!err) state.stored = times;
            const text = err ? String(err.message || err.code || err.errno || err) : "";
            for (const one of ids) withStackSave(() => _ougon_storage_synced(one, allocateUTF8OnStack(text)));
            if (state.waiting.length) run();
        });
    };
    run();
});

EM_JS(void, js_mount_storage, (const char* dir), {
    const path = UTF8ToString(dir);
    Module.ougonStorageDir = path;
    const done = (err) => {
        const text = err ? String(err.message || err.code || err.errno || err) : "";
        withStackSave(() => _ougon_storage_mounted(allocateUTF8OnStack(text)));
    };
    try {
        try { FS.mkdir(path); } catch (e) { /* there already */ }
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        done(e);
        return;
    }
    FS.syncfs(true, done);
});

}  // namespace

void mountStorage(const std::string& dir, std::function<void()> ready) {
    on_mounted = std::move(ready);
    StorageSync::setBackend([](StorageSync::Done done) {
        const int id = next_sync++;
        syncs.emplace(id, std::move(done));
        js_sync_storage(id);
    });
    js_mount_storage(dir.c_str());
}

}  // namespace ougon::web
