#pragma once
// A gold amount as the save stores it: decimal text of internal units. Reading one never costs
// more than the largest amount the game keeps (10^GOLD_MAX_EXPONENT): a longer number is that
// amount without being parsed, where a text of millions of digits would take seconds and hundreds
// of megabytes.

#include <optional>
#include <string_view>

#include "core/BigInt.h"

namespace ougon {

class GoldText {
public:
    struct Read {
        BigInt value;
        bool exact = true;  // false: white space, a plus sign or leading zeros dropped, or capped
    };
    // The amount of a decimal text with optional sign and surrounding white space, brought down
    // to the largest amount; nullopt when it is not such a number.
    static std::optional<Read> read(std::string_view text);
    // The largest amount the game keeps.
    static const BigInt& max();
};

}  // namespace ougon
