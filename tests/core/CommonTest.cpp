/*
 * Checks big-integer arithmetic, the level formulas for gold and price, and the texts made from
 * amounts, seconds and names, against worked results. Most tests walk a table of cases in one loop
 * and stream the input into the failure message, so a failing row can be told apart. Large amounts
 * are built from decimal text by two small helpers, so a parsing error would also show in the
 * tests of readable amounts. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "core/BigInt.h"
#include "core/Common.h"

namespace ougon {
namespace {

// The optional is dereferenced unchecked, so the text must be a valid number; refused texts go to
// BigInt::parse directly.
BigInt big(std::string_view text) { return *BigInt::parse(text); }
// Writes a 1 followed by n zeros, so pow10(3) is 1000. n must not be negative, since it becomes
// the length of a string.
BigInt pow10(int n) { return big("1" + std::string(n, '0')); }

TEST(BigInt, ParsesWritesAndDividesTowardZero) {
    EXPECT_EQ(big("-123456789012345678901234567890").toString(), "-123456789012345678901234567890");
    EXPECT_EQ(big("0").toString(), "0");
    for (const char* bad : {"", "-", "+5", " 5", "5 ", "1,000", "1.0", "0x10", "--1"}) {
        EXPECT_FALSE(BigInt::parse(bad).has_value()) << bad;
    }
    // -3.5 is cut to -3, where rounding down would give -4.
    EXPECT_EQ((BigInt(-7) / 2).toString(), "-3");
    EXPECT_EQ((BigInt(7) / 2).toString(), "3");
    EXPECT_EQ((BigInt(-150) / 100).toString(), "-1");
    EXPECT_EQ((BigInt(7) / -2).toString(), "-3");
    EXPECT_EQ((BigInt(-7) / -2).toString(), "3");
    // INT32_MIN has no positive counterpart in 32 bits, so a division that negates its divisor as
    // an int would overflow here.
    EXPECT_EQ((big("-4294967296") / INT32_MIN).toString(), "2");
    EXPECT_THROW(BigInt(1) / 0, std::domain_error);
    // The subtraction has to borrow across the two zeros that the multiplication added.
    EXPECT_EQ((big("99999999999999999999") * 100 - big("1")).toString(), "9999999999999999999899");
    EXPECT_LT(BigInt(5), big("6"));
    EXPECT_GT(big("100000000000000000000"), 2147483647);
    EXPECT_EQ(BigInt(999999).toFloat(), 999999.f);
    EXPECT_EQ(BigInt(INT32_MIN).toString(), "-2147483648");
    BigInt moved = big("123456789012345678901234567890");
    BigInt taken = std::move(moved);
    // Assigning to the moved-from number must make it usable again and leave the source intact.
    moved = taken;
    EXPECT_EQ(moved, taken);
    EXPECT_EQ(taken.toString(), "123456789012345678901234567890");
}

// Growth is linear on the base, not compounded: 500 at level 3 is 500 + 2 * 50 = 600. Level 1 is
// the base itself, and 0 or a negative level counts the same.
TEST(Common, AddGoldGrowsTenPercentOfTheBasePerLevel) {
    struct Case { int base, lv, expected; };
    for (const Case c : {Case{500, 0, 500}, {500, 1, 500}, {500, 2, 550}, {500, 3, 600}, {500, 10, 950},
                         {500, 100, 5450}, {1000, 2, 1100}, {1000, 100, 10900}, {500, -3, 500}}) {
        EXPECT_EQ(Common::calcFacilityAddGold(c.base, c.lv), c.expected) << c.base << " lv " << c.lv;
    }
}

// Fractions are dropped at each level: 1000, 1050, 1102 (from 1102.5), 1157. Truncating just once
// at the end would give 1551 at level 10 instead of 1546.
TEST(Common, PriceCompoundsFivePercentTruncatingEachStep) {
    struct Case { int base, lv, expected; };
    for (const Case c : {Case{1000, 0, 1000}, {1000, 1, 1000}, {1000, 2, 1050}, {1000, 3, 1102}, {1000, 4, 1157},
                         {1000, 10, 1546}, {1000, 50, 10828}, {1000, 100, 124056}, {100000, 3, 110250},
                         {100000, 4, 115762}, {100000, 100, 12523059}}) {
        EXPECT_EQ(Common::calcFacilityPrice(c.base, c.lv), c.expected) << c.base << " lv " << c.lv;
    }
}

// The three decimals are cut, not rounded, so 1999999 stays at 1.999B. Amounts below 1000 get no
// suffix, and neither do negative ones, whatever their size.
TEST(Common, ReadableStringOfTheWorkedAmounts) {
    struct Case { BigInt num; const char* expected; };
    const Case cases[] = {
        {0, "0"},           {999, "999"},         {1000, "1.000A"},        {1234, "1.234A"},
        {999999, "999.999A"}, {1000000, "1.000B"}, {1234567, "1.234B"},    {1999999, "1.999B"},
        {big("12345678901"), "12.345C"}, {pow10(15), "1.000E"}, {pow10(75), "1.000Y"},
        {-5, "-5"},         {-5000, "-5000"},
    };
    for (const Case& c : cases) EXPECT_EQ(Common::getReadableString(c.num), c.expected) << c.num.toString();
}

TEST(Common, ReadableStringBeyondOneLetterCountsOnInBijectiveBase26) {
    // 26 groups of three digits is Z, 27 AA, 52 AZ, 53 BA (as the two-letter rule gives), 702 ZZ,
    // 703 AAA.
    struct Case { int groups; const char* suffix; };
    for (const Case c : {Case{25, "Y"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {51, "AY"}, {52, "AZ"}, {53, "BA"},
                         {78, "BZ"}, {701, "ZY"}, {702, "ZZ"}, {703, "AAA"}}) {
        EXPECT_EQ(Common::getReadableString(pow10(3 * c.groups)), std::string("1.000") + c.suffix) << c.groups;
    }
    // 98765 * 10^75 is 98.765 * 10^78, so the extra digits of the factor carry the suffix from Y
    // to Z.
    EXPECT_EQ(Common::getReadableString(big("98765") * pow10(3 * 25)), "98.765Z");
    EXPECT_EQ(Common::getReadableString(pow10(3000)).substr(0, 5), "1.000");
}

// Minutes do not roll over into hours, so 3600 gives 60:00, and below one minute just the
// two-digit seconds remain.
TEST(Common, DateFormatAndCasing) {
    struct Case { int sec; const char* expected; };
    for (const Case c : {Case{5, "05"}, {59, "59"}, {60, "1:00"}, {185, "3:05"}, {900, "15:00"}, {1800, "30:00"},
                         {3600, "60:00"}}) {
        EXPECT_EQ(Common::getDateFormat(c.sec), c.expected);
    }
    EXPECT_EQ(Common::convertCamel("NORMAL"), "Normal");
    EXPECT_EQ(Common::convertCamel("HUMAN"), "Human");
    EXPECT_EQ(Common::convertCamel("x"), "X");
    EXPECT_EQ(Common::convertCamel(""), "");
}

}  // namespace
}  // namespace ougon
