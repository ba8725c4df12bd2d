#pragma once
// The transfer code (引き継ぎコード): 12 characters drawn from an alphabet without characters that
// read alike (no 0 and O, no 1, I and l), shown in three groups of four. Typed back, spaces,
// hyphens, full-width forms and lower case are accepted. It names the sealed save's node in the
// database; alone it opens nothing, but it is still never logged whole.

#include <optional>
#include <string>
#include <string_view>

namespace ougon {

class TransferCode {
public:
    static constexpr std::string_view ALPHABET = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
    static constexpr std::size_t LENGTH = 12;
    static constexpr std::size_t GROUP = 4;

    // A new code from the system's secure random source (32 letters: 5 bits each, 60 in all).
    static std::string make();
    // The code a player typed, in its plain form; nullopt when it is no code.
    static std::optional<std::string> normalize(std::string_view typed);
    // "ABCD-EFGH-JKMN": how the player sees it.
    static std::string grouped(std::string_view code);
    // Its first group and an ellipsis, for the log.
    static std::string logForm(std::string_view code);
};

}  // namespace ougon
