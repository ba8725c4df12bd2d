/*
 * Checks a database address and reduces it to a normalised base from which node addresses are
 * built. BackupUrl::parse takes the parts from BackupClient::splitUrl, refuses at the first rule
 * broken, and only then fills base_ and loopback_; restUrl later appends to that base.
 */
#include "data/BackupUrl.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "data/BackupClient.h"

namespace ougon {

namespace {

std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 can be in a plain char.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// 127.0.0.0/8 written as four decimal numbers (the transport has already normalised other IPv4
// forms).
bool isLoopbackIpv4(std::string_view host) {
    std::array<int, 4> octets{};
    const char* p = host.data();
    const char* end = host.data() + host.size();
    for (std::size_t i = 0; i < octets.size(); ++i) {
        if (i > 0) {
            if (p == end || *p != '.') return false;
            ++p;
        }
        auto [next, ec] = std::from_chars(p, end, octets[i]);
        if (ec != std::errc{} || next == p || octets[i] > 255) return false;
        p = next;
    }
    // Requiring the end of the text rejects names that merely start like an address, such as
    // 127.0.0.1.example.
    return p == end && octets[0] == 127;
}

bool isLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "[::1]" || isLoopbackIpv4(host);
}

std::optional<BackupUrl> refuse(std::string* why, std::string reason) {
    // A caller that passes no `why` still gets the refusal, just without the reason.
    if (why) *why = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::optional<BackupUrl> BackupUrl::parse(std::string_view text, std::string* why) {
    const std::optional<UrlParts> url = text.empty() ? std::nullopt : BackupClient::splitUrl(text);
    if (!url) return refuse(why, "URLの形式が正しくありません");

    const std::string scheme = lower(url->scheme);
    const std::string host = lower(url->host);
    if (host.empty()) return refuse(why, "URLにホストがありません");
    if (!url->user.empty() || !url->password.empty()) return refuse(why, "URLに認証情報を含められません");
    if (!url->query.empty() || !url->fragment.empty()) return refuse(why, "URLにクエリやフラグメントを含められません");

    const bool loopback = isLoopbackHost(host);
    // Scheme and host were lowercased above, so these exact comparisons also cover HTTPS or
    // LocalHost.
    if (scheme != "https" && !(scheme == "http" && loopback))
        return refuse(why, "HTTPS以外のURLは使えません (" + scheme + "://" + host + ")");

    BackupUrl result;
    result.loopback_ = loopback;
    result.base_ = scheme + "://" + host;
    if (!url->port.empty()) result.base_ += ":" + url->port;
    // All trailing slashes go, since restUrl adds its own; a path of just "/" becomes empty.
    std::string path = url->path;
    while (!path.empty() && path.back() == '/') path.pop_back();
    result.base_ += path;
    return result;
}

std::string BackupUrl::restUrl(std::string_view node_path) const {
    std::string url = base_;
    url += '/';
    url += node_path;
    url += ".json";
    return url;
}

}  // namespace ougon
