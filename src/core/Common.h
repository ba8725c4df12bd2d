#pragma once
// The economy formulas, the compact readable text of gold amounts, timer text and name casing.

#include <string>
#include <string_view>

#include "core/BigInt.h"

namespace ougon {

class Common {
public:
    // What a facility adds at level lv: +10 % of the base per level above 1, not compounded.
    static BigInt calcFacilityAddGold(const BigInt& base_gold, int lv);
    // Price of one level-up from level lv: +5 % per level above 1, compounded, truncated each step.
    static BigInt calcFacilityPrice(const BigInt& base_price, int lv);
    // Amount in displayed units as text: below 1000 plain ("999", "-5000"), else three decimals of
    // the leading group and a letter suffix per three digits ("1.234A", "1.000Y", "1.000AA").
    static std::string getReadableString(const BigInt& num);
    // Seconds as "05", "3:05", "60:00" (minutes are not wrapped into hours).
    static std::string getDateFormat(int sec);
    // "HUMAN" -> "Human": first character upper case, the rest lower case ("" stays "").
    static std::string convertCamel(std::string_view str);
    // Letter suffix of `groups` groups of three digits: bijective base 26 (A..Z, AA..AZ, BA, ...).
    static std::string groupSuffix(long groups);
};

}  // namespace ougon
