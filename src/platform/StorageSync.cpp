/*
 * Holds one backend for the whole process and hands each sync to it, or reports success at once
 * without one.
 */
#include "platform/StorageSync.h"

namespace ougon {

namespace {
StorageSync::Backend backend;
}  // namespace

void StorageSync::setBackend(Backend b) { backend = std::move(b); }

bool StorageSync::deferred() { return static_cast<bool>(backend); }

void StorageSync::start(Done done) {
    if (backend)
        backend(std::move(done));
    else
        done({});
}

}  // namespace ougon
