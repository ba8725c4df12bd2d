/*
 * Keeps debug values in one static map and joins them on request; no lock guards it, so calls must
 * not overlap across threads.
 */
#include "core/Log.h"

#include "core/Const.h"

namespace ougon {

void Log::setDebugLog(std::string_view key, std::string_view value) {
    if (!Const::DEBUG) return;
    _debug_log.insert_or_assign(std::string(key), std::string(value));
}

std::string Log::getDebugLog() {
    std::string out;
    if (!Const::DEBUG) return out;
    for (const auto& [key, value] : _debug_log) {
        out.append(key).append(":").append(value).append("\n");
    }
    return out;
}

}  // namespace ougon
