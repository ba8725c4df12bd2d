/*
 * Converts reals to and from text through strtof, strtod and snprintf while keeping the process
 * locale out of the result. Parsing checks the form first, then puts the locale's separator in
 * place of the point and converts; formatting swaps the other way. shortest() tests its candidates
 * with the parser, so the parser must accept whatever "%g" writes.
 */
#include "core/RealText.h"

#include <cmath>
#include <cstdio>
#include <clocale>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace ougon::RealText {

namespace {

// Folds only `a`, so `b` must be given in lower case; plain ASCII ranges keep the locale out.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char c = (a[i] >= 'A' && a[i] <= 'Z') ? char(a[i] - 'A' + 'a') : a[i];
        if (c != b[i]) return false;
    }
    return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `s` (sign removed) is digits with an optional point and exponent, one digit at least.
bool isDecimal(std::string_view s) {
    std::size_t i = 0, digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        const std::size_t exponent_at = i;
        while (i < s.size() && isDigit(s[i])) ++i;
        // An exponent mark needs a digit after it: "2e" and "2e+" fail here.
        if (i == exponent_at) return false;
    }
    return i == s.size();
}

// The C library reads and writes reals in the process's locale; these swap its decimal
// separator for the point.
std::string_view localeSeparator() {
    const char* point = std::localeconv()->decimal_point;
    return point && *point ? point : ".";
}

template <class Real>
std::optional<Real> parse(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view s = negative ? text.substr(1) : text;
    const Real sign = negative ? Real(-1) : Real(1);
    if (equalsIgnoringCase(s, "inf") || equalsIgnoringCase(s, "infinity"))
        return sign * std::numeric_limits<Real>::infinity();
    if (equalsIgnoringCase(s, "nan")) return std::copysign(std::numeric_limits<Real>::quiet_NaN(), sign);
    // strtof and strtod alone would also take "+1", " 1" and "0x10", so the form is settled before
    // they run.
    if (!isDecimal(s)) return std::nullopt;
    std::string local(s);
    if (const std::size_t point = local.find('.'); point != std::string::npos)
        local.replace(point, 1, localeSeparator());
    char* end = nullptr;
    Real value;
    if constexpr (std::is_same_v<Real, float>)
        value = std::strtof(local.c_str(), &end);
    else
        value = std::strtod(local.c_str(), &end);
    // Too large for the type: out of range. Too small rounds to zero or a subnormal, as it is.
    if (end != local.c_str() + local.size() || !std::isfinite(value)) return std::nullopt;
    // Only the part after the minus was converted; the multiplication also makes "-0" a negative
    // zero.
    return sign * value;
}

}  // namespace

std::optional<double> parseDouble(std::string_view text) { return parse<double>(text); }

std::optional<float> parseFloat(std::string_view text) { return parse<float>(text); }

std::string shortest(float value) {
    // NaN equals nothing, so the read-back test below could not succeed for it.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const std::string_view separator = localeSeparator();
    std::string text;
    // Nine significant digits identify every float. 0.8 stops at one digit, 100 gives "1e+02", and
    // a rounding that overflows, such as "3.403e+38" for the largest float, reads back as nullopt,
    // so the loop goes on.
    for (int digits = 1; digits <= std::numeric_limits<float>::max_digits10; ++digits) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        text = buf;
        if (const std::size_t at = text.find(separator); at != std::string::npos) text.replace(at, separator.size(), ".");
        if (parseFloat(text) == value) break;
    }
    return text;
}

}  // namespace ougon::RealText
