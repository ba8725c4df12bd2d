/*
 * Checks the conversion between decimal text and floating-point numbers in both directions.
 * Parsing gives an optional that is empty for refused text, and the tables compare that optional
 * directly with the expected one. The last test joins both directions by feeding each shortest
 * text back to the parser.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "core/RealText.h"

namespace ougon {
namespace {

// An empty value marks a refusal. 1e400 is refused rather than turned into infinity.
TEST(RealText, ReadsTheWholeTextOrNothing) {
    struct Case { const char* text; std::optional<double> value; };
    const Case cases[] = {
        {"0", 0.0},       {"-1.5", -1.5},    {".5", 0.5},         {"5.", 5.0},
        {"2e3", 2000.0},  {"2E-3", 0.002},   {"1e+2", 100.0},     {"007", 7.0},
        {"", {}},         {"-", {}},         {"+1", {}},          {" 1", {}},
        {"1 ", {}},       {"1,5", {}},       {"0x10", {}},        {"1e", {}},
        {"1e+", {}},      {".", {}},         {"--1", {}},         {"1.5x", {}},
        {"1e400", {}},    {"-1e400", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(RealText::parseDouble(c.text), c.value) << c.text;
}

TEST(RealText, ReadsInfinityAndNanInAnyCase) {
    for (const char* text : {"inf", "INF", "Infinity", "infinity"})
        EXPECT_EQ(RealText::parseDouble(text), std::numeric_limits<double>::infinity()) << text;
    EXPECT_EQ(RealText::parseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
    // NaN is unequal even to itself, so isnan has to decide.
    EXPECT_TRUE(std::isnan(*RealText::parseFloat("NaN")));
    EXPECT_FALSE(RealText::parseFloat("infinit"));
    EXPECT_FALSE(RealText::parseFloat("nanx"));
}

// The long text lies just above 1 + 2^-24, the midpoint between 1 and the next float. 1e39 would
// fit a double but exceeds the largest float, about 3.4e38.
TEST(RealText, FloatsAreRoundedOnceAndOverflowIsRefused) {
    // Read as a double first, 1.00000005960464477539 would round to 1 instead of up.
    EXPECT_EQ(RealText::parseFloat("1.000000059604644775390625000001"), 1.00000012f);
    EXPECT_EQ(RealText::parseFloat("0.8"), 0.8f);
    EXPECT_FALSE(RealText::parseFloat("1e39"));
}

// 16777217 is 2^24 + 1, which a float cannot hold, so it is already 16777216 when written. For -0
// just the text proves the sign, since -0 equals 0.
TEST(RealText, ShortestTextReadsBackExactly) {
    struct Case { float value; const char* text; };
    const Case cases[] = {
        {0.8f, "0.8"}, {1.f, "1"}, {-0.25f, "-0.25"}, {123.4567f, "123.4567"}, {1e10f, "1e+10"},
        {0.1f + 0.2f, "0.3"}, {16777217.f, "16777216"}, {-0.f, "-0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RealText::shortest(c.value), c.text);
        EXPECT_EQ(RealText::parseFloat(RealText::shortest(c.value)), c.value) << c.text;
    }
    // The largest float and the smallest subnormal are among these; they need to read back, with
    // no text prescribed.
    for (float v : {1.f / 3.f, 3.4028235e38f, 1.4e-45f, 0.30000001f})
        EXPECT_EQ(RealText::parseFloat(RealText::shortest(v)), v) << RealText::shortest(v);
}

}  // namespace
}  // namespace ougon
