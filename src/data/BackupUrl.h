#pragma once
// The cloud database's address, checked before anything is sent to it: HTTPS, or plain HTTP to
// this machine's loopback interface (the tests' local server). Nothing else is accepted.

#include <optional>
#include <string>
#include <string_view>

namespace ougon {

class BackupUrl {
public:
    // The address when `text` is one the game may send to; otherwise none, with the reason in
    // `why` (a short line for the log).
    static std::optional<BackupUrl> parse(std::string_view text, std::string* why = nullptr);

    // scheme://host[:port][/path] without a trailing slash; node paths are appended to it.
    const std::string& base() const { return base_; }
    bool isLoopback() const { return loopback_; }

    // REST address of a node: "<base>/<path>.json".
    std::string restUrl(std::string_view node_path) const;

private:
    std::string base_;
    bool loopback_ = false;
};

}  // namespace ougon
