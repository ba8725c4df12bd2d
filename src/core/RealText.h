#pragma once
// Reals as decimal text, the same on every platform and in every locale: the decimal separator is
// always a point. (Not every standard library has the floating-point std::from_chars/to_chars.)

#include <optional>
#include <string>
#include <string_view>

namespace ougon::RealText {

// The whole text as a real, read as std::from_chars reads it: an optional minus sign, digits
// with an optional point and an optional exponent ("-1.5", ".5", "2e3"), or "inf", "infinity",
// "nan" in any case. No plus sign, white space or hexadecimal form. nullopt when anything else is
// there or the value is beyond the type's range.
std::optional<double> parseDouble(std::string_view text);
std::optional<float> parseFloat(std::string_view text);

// The shortest text that reads back as exactly `value` ("0.8", not "0.800000011920929").
std::string shortest(float value);

}  // namespace ougon::RealText
