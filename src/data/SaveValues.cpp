/*
 * Converts integers and floats to the texts kept in the save store and back. Both parsers trim
 * white space and drop one leading plus sign before reading the number, and answer nullopt instead
 * of throwing when it is not one. formatFloat takes its digits from snprintf and places the point
 * itself, so its layout does not depend on the locale.
 */
#include "data/SaveValues.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/RealText.h"

namespace ougon {

namespace {
constexpr std::size_t kExcerptBytes = 40;

std::string_view withoutPlus(std::string_view s) {
    // std::from_chars takes no plus sign, so "+5" becomes "5". A lone "+" and "+-5" stay whole and
    // are then refused, where stripping the latter would let it pass as -5.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

std::string stripTrailingZeros(std::string digits) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return digits;
}
}  // namespace

std::string_view SaveValues::trim(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::string SaveValues::formatInt(int value) { return std::to_string(value); }

std::optional<int> SaveValues::parseInt(std::string_view text) {
    const std::string_view s = withoutPlus(trim(text));
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be used up, so "12a" is refused although 12 was read, and "2147483648"
    // is refused through the error code for a value out of range.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::string SaveValues::formatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0.f) return std::signbit(value) ? "-0" : "0";

    // Seven significant digits and the decimal exponent after rounding: "d.dddddde+XX".
    char buf[32];
    // Rounding happens here, so the exponent read below is already the rounded one. 123.4567 gives
    // "1.234567e+02", thus the digits 1234567 and the exponent 2.
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(value));
    const std::string_view sci = buf;
    const bool negative = sci.front() == '-';
    const std::size_t mantissa_at = negative ? 1 : 0;
    std::string digits;
    digits += sci[mantissa_at];
    // Skips the separator by position, so a comma from the locale does no harm.
    digits += sci.substr(mantissa_at + 2, 6);
    const int exponent = std::atoi(buf + sci.find('e') + 1);
    digits = stripTrailingZeros(digits);

    std::string out = negative ? "-" : "";
    // 12000000 has the digits 12 and the exponent 7, and becomes "1.2E+07".
    if (exponent >= 7 || exponent < -5) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + exp;
    }
    if (exponent >= 0) {
        const std::size_t int_digits = static_cast<std::size_t>(exponent) + 1;
        // Zeros stripped earlier come back when they belong to the integer part: 1500 has the
        // digits 15 and the exponent 3, so two zeros are added.
        if (digits.size() <= int_digits) return out + digits + std::string(int_digits - digits.size(), '0');
        return out + digits.substr(0, int_digits) + "." + digits.substr(int_digits);
    }
    // For 0.0015 the exponent is -3, which puts two zeros between the point and the digits 15.
    return out + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
}

std::optional<float> SaveValues::parseFloat(std::string_view text) {
    const std::string_view s = withoutPlus(trim(text));
    return RealText::parseFloat(s);
}

std::string SaveValues::excerpt(std::string_view text) {
    if (text.size() <= kExcerptBytes) return std::string(text);
    // Moves back over UTF-8 continuation bytes. In a text of three-byte characters, byte 40 lies
    // inside the fourteenth, so the cut moves to 39.
    std::size_t cut = kExcerptBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    return std::string(text.substr(0, cut)) + "…(" + std::to_string(text.size()) + " バイト)";
}

}  // namespace ougon
