#pragma once
// Keys for new children of the cloud database's "users" node, made on the device: 20 characters,
// 8 of them the creation time in milliseconds and 12 random ones, all drawn from an alphabet whose
// order is the order of ASCII, so that keys compare like their creation times.

#include <string>
#include <string_view>

namespace ougon {

class PushKey {
public:
    static constexpr std::string_view ALPHABET =
        "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
    static constexpr std::size_t LENGTH = 20;
    static constexpr std::size_t TIME_LENGTH = 8;

    // A new key from the wall clock and the game's random generator. Within one run every key
    // sorts after the one before it, even when the clock stands still or is turned back.
    static std::string make();

    // True for a key this game can address a node with: not empty, not longer than the database
    // allows, and made only of alphabet characters (so it cannot reach outside "users/<key>").
    static bool isValid(std::string_view key);

    // The first characters of a key followed by an ellipsis, for log lines. The whole key lets
    // anyone overwrite the player's node, so it is never logged. Characters outside the alphabet
    // (a refused key's) show as "?".
    static std::string logPrefix(std::string_view key);
};

}  // namespace ougon
