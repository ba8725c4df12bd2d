/*
 * Turns saved gold text into a bounded amount: read strips space, sign and leading zeros, settles
 * overlong numbers by their length, and parses only the rest, capping it at max.
 */
#include "data/GoldText.h"

#include <algorithm>

#include "data/SaveLimits.h"
#include "data/SaveValues.h"

namespace ougon {

const BigInt& GoldText::max() {
    static const BigInt value = *BigInt::parse("1" + std::string(SaveLimits::GOLD_MAX_EXPONENT, '0'));
    return value;
}

std::optional<GoldText::Read> GoldText::read(std::string_view text) {
    std::string_view s = SaveValues::trim(text);
    const bool negative = !s.empty() && s.front() == '-';
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // For "000" the search finds nothing and the minimum leaves the last zero, so digits is never
    // empty.
    const std::size_t zeros = std::min(s.find_first_not_of('0'), s.size() - 1);
    const std::string_view digits = s.substr(zeros);
    // Any dropped character makes the lengths differ: "+07" has 3 against 1, while "-7" has 2
    // against 1 + 1.
    bool exact = text.size() == digits.size() + (negative ? 1 : 0);
    if (digits.size() > SaveLimits::GOLD_MAX_EXPONENT + 1) {
        // Below the smallest amount the game keeps (0) the sign decides alone.
        return Read{negative ? BigInt(0) : max(), false};
    }
    std::optional<BigInt> value = BigInt::parse((negative ? "-" : "") + std::string(digits));
    if (!value) return std::nullopt;
    if (*value > max()) {
        value = max();
        exact = false;
    }
    return Read{std::move(*value), exact};
}

}  // namespace ougon
