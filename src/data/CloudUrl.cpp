/*
 * Parses a database address with libcurl's URL API, applies the acceptance rules and keeps a
 * normalised base for building node addresses. CloudUrl::parse reads each component through part,
 * which turns an absent one into an empty string, so the checks are plain tests for emptiness.
 * Only an address that passes them all becomes a CloudUrl; restUrl then works from the stored base
 * alone.
 */
#include "data/CloudUrl.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <memory>

namespace ougon {

namespace {

struct UrlDeleter {
    // Lets unique_ptr release the curl handle on every return path of parse.
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// One part of a parsed URL; empty when the URL has none.
std::string part(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, 0) != CURLUE_OK || !text) return {};
    // curl allocates the text, so it is copied first and then released with curl_free.
    std::string result(text);
    curl_free(text);
    return result;
}

std::string lower(std::string s) {
    // std::tolower needs a value in unsigned char range; a negative char would be undefined
    // behaviour.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// 127.0.0.0/8 written as four decimal numbers (curl has already normalised other IPv4 forms).
bool isLoopbackIpv4(std::string_view host) {
    std::array<int, 4> octets{};
    const char* p = host.data();
    const char* end = host.data() + host.size();
    for (std::size_t i = 0; i < octets.size(); ++i) {
        if (i > 0) {
            if (p == end || *p != '.') return false;
            ++p;
        }
        // from_chars stops at the first non-digit, leaving next on the dot that the following
        // round expects.
        auto [next, ec] = std::from_chars(p, end, octets[i]);
        if (ec != std::errc{} || next == p || octets[i] > 255) return false;
        p = next;
    }
    // Text left after the fourth number means a host name, not an address, so 127.0.0.1.example is
    // not loopback.
    return p == end && octets[0] == 127;
}

bool isLoopbackHost(const std::string& host) {
    // An IPv6 host keeps its brackets when curl returns it, hence the bracketed form here.
    return host == "localhost" || host == "[::1]" || isLoopbackIpv4(host);
}

std::optional<CloudUrl> refuse(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::optional<CloudUrl> CloudUrl::parse(std::string_view text, std::string* why) {
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url) return refuse(why, "URLを解析できません");
    // curl needs a null-terminated string, which a string_view does not promise.
    const std::string copy(text);
    // With flags 0 curl guesses no scheme, so text without one is refused here.
    if (copy.empty() || curl_url_set(url.get(), CURLUPART_URL, copy.c_str(), 0) != CURLUE_OK)
        return refuse(why, "URLの形式が正しくありません");

    const std::string scheme = lower(part(url.get(), CURLUPART_SCHEME));
    const std::string host = lower(part(url.get(), CURLUPART_HOST));
    if (host.empty()) return refuse(why, "URLにホストがありません");
    if (!part(url.get(), CURLUPART_USER).empty() || !part(url.get(), CURLUPART_PASSWORD).empty())
        return refuse(why, "URLに認証情報を含められません");
    if (!part(url.get(), CURLUPART_QUERY).empty() || !part(url.get(), CURLUPART_FRAGMENT).empty())
        return refuse(why, "URLにクエリやフラグメントを含められません");

    const bool loopback = isLoopbackHost(host);
    // Plain http passes for a loopback host only; the message names just scheme and host, not the
    // whole input.
    if (scheme != "https" && !(scheme == "http" && loopback))
        return refuse(why, "HTTPS以外のURLは使えません (" + scheme + "://" + host + ")");

    CloudUrl result;
    result.loopback_ = loopback;
    result.base_ = scheme + "://" + host;
    if (const std::string port = part(url.get(), CURLUPART_PORT); !port.empty())
        result.base_ += ":" + port;
    // curl gives "/" when the address has no path; stripping it leaves restUrl to add the single
    // separator.
    std::string path = part(url.get(), CURLUPART_PATH);
    while (!path.empty() && path.back() == '/') path.pop_back();
    result.base_ += path;
    return result;
}

std::string CloudUrl::restUrl(std::string_view node_path) const {
    std::string url = base_;
    url += '/';
    url += node_path;
    url += ".json";
    return url;
}

}  // namespace ougon
