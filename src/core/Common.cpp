/*
 * Works out gold amounts in BigInt, so growth over many levels cannot overflow, and turns amounts,
 * times and names into text. The functions keep no state.
 */
#include "core/Common.h"

#include <algorithm>
#include <cstdio>

#include "core/Const.h"

namespace ougon {

BigInt Common::calcFacilityAddGold(const BigInt& base_gold, int lv) {
    if (lv < 2) return base_gold;
    // Multiplies before dividing, then truncates: base 15 gives 150 / 100 = 1 per level, so level
    // 3 yields 17.
    const BigInt step = base_gold * Const::FACILITY_LV_ADD_GOLD_RATIO / 100;
    return base_gold + step * (lv - 1);
}

BigInt Common::calcFacilityPrice(const BigInt& base_price, int lv) {
    BigInt p = base_price;
    // Base 100 at level 3 goes to 105, then 110, because 5.25 is cut to 5. A positive price below
    // 20 stays put, as its 5 % truncates to 0.
    for (int i = 1; i < lv; ++i) p += p * Const::FACILITY_LV_PRICE_RATIO / 100;
    return p;
}

std::string Common::groupSuffix(long groups) {
    std::string letters;
    // Subtracting 1 gives letters for 1 to 26 without a zero digit: 27 yields A, leaves 1, and
    // yields A again.
    for (long n = groups; n > 0; n = (n - 1) / 26) letters.push_back(static_cast<char>('A' + (n - 1) % 26));
    std::reverse(letters.begin(), letters.end());
    return letters;
}

std::string Common::getReadableString(const BigInt& num) {
    // Negative amounts leave here too, so the digits below carry no sign.
    if (num < 1000) return num.toString();
    // Dividing by 1000 until below 1000 leaves the leading 1 to 3 digits; the decimal text says
    // the same without the repeated divisions.
    const std::string digits = num.toString();
    // 1234567 has 7 digits: 2 groups and 1 leading digit, giving "1.234B", cut and not rounded.
    const long groups = static_cast<long>(digits.size() - 1) / 3;
    const std::size_t lead = digits.size() - 3 * static_cast<std::size_t>(groups);
    std::string out = digits.substr(0, lead);
    out.push_back('.');
    out.append(digits, lead, 3);
    out.append(groupSuffix(groups));
    return out;
}

std::string Common::getDateFormat(int sec) {
    std::string out;
    if (sec >= 60) out = std::to_string(sec / 60) + ":";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", sec % 60);
    return out + buf;
}

std::string Common::convertCamel(std::string_view str) {
    std::string out(str);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // ASCII only: the names are enumeration names, and the result must not depend on locale.
        char& c = out[i];
        if (i == 0 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (i > 0 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace ougon
