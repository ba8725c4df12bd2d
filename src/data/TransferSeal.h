#pragma once
// A save file sealed for the database's transfer node: a key derived from the player's password
// (PBKDF2-HMAC-SHA256 over a random salt) seals the file's bytes with AES-256-GCM. The node holds
// only what opening needs and the times of issue and expiry, which the seal covers too (with the
// code), so none of them can be changed unnoticed. The same code runs on every platform, so a
// node sealed anywhere opens everywhere.
//
//   {"format":1,"kdf":"pbkdf2-sha256","rounds":200000,"salt":"…","nonce":"…","sealed":"…",
//    "issued_at":1767225600000,"expires_at":1769817600000}       (times: ms since 1970, UTC)

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/Clock.h"

namespace ougon {

class TransferSeal {
public:
    static constexpr int FORMAT = 1;
    // Rounds this build derives with; a node may ask for any count in [MIN_ROUNDS, MAX_ROUNDS],
    // so a later build can raise it, and a hostile node cannot make opening take minutes.
    static constexpr int ROUNDS = 200'000;
    static constexpr int MIN_ROUNDS = 100'000;
    static constexpr int MAX_ROUNDS = 2'000'000;
    static constexpr std::chrono::hours LIFETIME{24 * 30};

    // The node for `save_bytes` under `code`, issued at `now`, expiring LIFETIME later.
    static nlohmann::ordered_json seal(std::string_view save_bytes, std::string_view password,
                                       std::string_view code, Clock::TimePoint now, int rounds = ROUNDS);

    enum class Result { Opened, Expired, WrongPassword, Malformed };
    struct Opened {
        Result result = Result::Malformed;
        std::string save_bytes;  // when Opened
        Clock::TimePoint issued_at{}, expires_at{};
    };
    // Opens a node read back under `code`: Expired from `now` on (checked before any derivation),
    // WrongPassword when the seal does not verify, Malformed when it is no node of this form.
    static Opened open(const nlohmann::json& node, std::string_view password, std::string_view code,
                       Clock::TimePoint now);

    // The 32-byte key for `password` and `salt` (exposed for the benchmark).
    static std::string deriveKey(std::string_view password, std::string_view salt, int rounds);
};

}  // namespace ougon
