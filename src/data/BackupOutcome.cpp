// How a request ended, decided the same way for every transport.
#include "data/BackupClient.h"

#include <utility>

namespace ougon {

// A transport error is kept as given, even beside a 2xx status; without one, 404 becomes "HTTP
// 404" and no answer "HTTP 0". Only an empty error makes `ok` true.
BackupOutcome BackupOutcome::of(std::string label, long http_status, std::string error) {
    BackupOutcome outcome{std::move(label), false, http_status, std::move(error), {}};
    if (outcome.error.empty() && (http_status < 200 || http_status >= 300)) outcome.error = "HTTP " + std::to_string(http_status);
    outcome.ok = outcome.error.empty();
    return outcome;
}

const char* httpMethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Put: return "PUT";
        case HttpMethod::Patch: return "PATCH";
        case HttpMethod::Delete: return "DELETE";
    }
    return "GET";
}

}  // namespace ougon
