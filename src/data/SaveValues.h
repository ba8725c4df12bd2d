#pragma once
// Text forms of the save store's integer and real values.

#include <optional>
#include <string>
#include <string_view>

namespace ougon {

class SaveValues {
public:
    // The text without the white space around it, which every stored number may have.
    static std::string_view trim(std::string_view text);
    // Signed decimal, no grouping: "-12".
    static std::string formatInt(int value);
    // Decimal integer with optional sign and surrounding white space; nullopt when it does not
    // parse or does not fit 32 bits.
    static std::optional<int> parseInt(std::string_view text);
    // Rounded to 7 significant digits without trailing zeros ("0.5", "1", "123.4567"); exponent
    // form when the decimal exponent is 7 or more or below -5 ("1E+07", "1.5E-06"). The decimal
    // separator is always a point, whatever the locale, so a save reads back the same everywhere.
    static std::string formatFloat(float value);
    static std::optional<float> parseFloat(std::string_view text);
    // The start of a value for the log: one that is not a number may be megabytes long.
    static std::string excerpt(std::string_view text);
};

}  // namespace ougon
