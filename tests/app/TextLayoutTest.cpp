// Rich text of labels: colour spans, line breaks, wrapping (Japanese per character, with
// punctuation kept off line starts), alignment.
#include <gtest/gtest.h>

#include "platform/sdl/TextLayout.h"

namespace ougon {
namespace {

// Every character 10 wide; unit letters with 5 of room before them.
float measure(std::string_view s, bool unit) {
    float w = unit ? 5.f : 0.f;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a character counts once
    // by its lead byte: 赤 is three bytes but 10 wide.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) w += 10.f;
    return w;
}

std::vector<std::string> lineTexts(const TextBlock& b) {
    // Sized from the line widths and not from the runs, so a line without any run still appears as
    // an empty string, as the second line of "a\n" does.
    std::vector<std::string> lines(b.line_widths.size());
    for (const PlacedRun& r : b.runs) lines[r.line] += r.text;
    return lines;
}

const Color RED{1.f, 0.f, 0.f, 1.f};

TEST(RichText, ColourSpansAndLineBreaks) {
    auto lines = parseRichText("<color=#ff0000>赤</color>白\n<color=#00ff0080>緑<color=#ff0000>赤</color>緑</color>");
    // The counts are asserted, not just expected, because the checks after them index into the
    // lines and runs.
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_EQ(lines[0][0].text, "赤");
    EXPECT_EQ(lines[0][0].color, RED);
    EXPECT_EQ(lines[0][1].text, "白");
    EXPECT_FALSE(lines[0][1].color.has_value()) << "outside a span: the label's colour";
    ASSERT_EQ(lines[1].size(), 3u);
    EXPECT_FLOAT_EQ(lines[1][0].color->a, 128.f / 255.f) << "#rrggbbaa carries opacity";
    EXPECT_EQ(lines[1][1].color, RED) << "nested span";
    EXPECT_EQ(lines[1][2].color, lines[1][0].color) << "back to the outer span";
}

TEST(RichText, WhatIsNotAColourTagStaysText) {
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"<color=red>x</color>", "<color=red>x"},
        {"<b>x</b>", "<b>x</b>"},
        {"a</color>b", "ab"},
        {"<color=#12345>x", "<color=#12345>x"},
        {"<color=#ff0000>open to the end", "open to the end"},
        {"1 < 2", "1 < 2"},
    };
    // An opening tag without a six- or eight-digit hex colour is shown as written, while </color>
    // is dropped even with no span open: that is why <color=red>x</color> loses just its end.
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& line : parseRichText(c.text))
            for (const auto& run : line) shown += run.text;
        EXPECT_EQ(shown, c.shown) << c.text;
    }
}

TEST(RichText, AnAmountsUnitLettersAreRunsOfTheirOwn) {
    struct Case {
        const char* text;
        std::vector<std::string> units;  // the unit runs, in order
    } cases[] = {
        {"10.000I", {"I"}},
        {"+1.234AB ゴールド/タップ", {"AB"}},
        {"<color=#ffd700>20.000A ゴールド</color> と 5.000B", {"A", "B"}},
        {"999", {}},
        {"Lv100 ABC", {}},  // letters not after an amount
        {"1.23A x10 ver. 1.0.0", {}},
    };
    for (const Case& c : cases) {
        // In these cases a unit is capitals directly after a point and three digits. 1.23A has two
        // digits after its point and gives none, and AB comes back as one run, not two.
        std::vector<std::string> units;
        for (const auto& line : parseRichText(c.text))
            for (const auto& run : line)
                if (run.unit) units.push_back(run.text);
        EXPECT_EQ(units, c.units) << c.text;
    }
    // Six characters of 10 and a unit of 5 + 10 make 75; measured as plain text it would be 70.
    const TextBlock b = layoutText("10.000I", measure, 1000, true, HAlign::Left);
    ASSERT_EQ(b.runs.size(), 2u);
    EXPECT_EQ(b.runs[1].text, "I");
    EXPECT_TRUE(b.runs[1].unit);
    EXPECT_FLOAT_EQ(b.width, 75.f) << "the unit's own measure, room included";
    // The name takes 40 and the amount with its unit 60 + 15 = 75. Together they pass 80, so the
    // break falls before the amount, which then fits whole.
    EXPECT_EQ(lineTexts(layoutText("ゴールド12.345K", measure, 80, true, HAlign::Left)),
              (std::vector<std::string>{"ゴールド", "12.345K"}))
        << "an amount and its unit never part";
}

TEST(TextLayout, WrapsAndAligns) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"あいうえお", 30, {"あいう", "えお"}},
        {"あいう。", 30, {"あい", "う。"}},             // no line starts with 。
        {"あ「いう」", 20, {"あ", "「い", "う」"}},       // 「 stays with what follows
        {"hello world foo", 100, {"hello", "world foo"}},  // at spaces, the space dropped
        {"abcdefghij", 50, {"abcde", "fghij"}},           // a word wider than the line
        {"ゴールドが100増えた", 60, {"ゴールドが", "100増えた"}},
        {"一行目\n二行目", 1000, {"一行目", "二行目"}},
        {"a\n", 1000, {"a", ""}},
    };
    // A line may fill the width exactly: 100増えた is 60 wide in 60. "hello world" would be 110 in
    // 100, so the break comes after hello, and "world foo" takes 90.
    for (const Case& c : cases) {
        const TextBlock b = layoutText(c.text, measure, c.width, true, HAlign::Left);
        EXPECT_EQ(lineTexts(b), c.lines) << c.text;
    }
    EXPECT_EQ(lineTexts(layoutText("あいうえお", measure, 30, false, HAlign::Left)),
              std::vector<std::string>{"あいうえお"})
        << "without wrapping the line runs on";

    // Lines are aligned within the widest line, not within the 1000 allowed: ab is 20 wide in a
    // block of 40, so it starts at (40 - 20) / 2 = 10 when centred and at 40 - 20 = 20 when set
    // right.
    const TextBlock centred = layoutText("ab\nabcd", measure, 1000, true, HAlign::Center);
    ASSERT_EQ(centred.runs.size(), 2u);
    EXPECT_FLOAT_EQ(centred.width, 40.f);
    EXPECT_FLOAT_EQ(centred.runs[0].x, 10.f);
    EXPECT_FLOAT_EQ(centred.runs[1].x, 0.f);
    const TextBlock right = layoutText("ab\nabcd", measure, 1000, true, HAlign::Right);
    EXPECT_FLOAT_EQ(right.runs[0].x, 20.f);
}

TEST(TextLayout, ColourCarriesAcrossAWrap) {
    // The width of 30 ends the first line after two of the three red characters, so the one span
    // becomes two runs, four in all: 白, 赤赤, 赤, 白.
    const TextBlock b = layoutText("白<color=#ff0000>赤赤赤</color>白", measure, 30, true, HAlign::Left);
    ASSERT_EQ(lineTexts(b), (std::vector<std::string>{"白赤赤", "赤白"}));
    ASSERT_EQ(b.runs.size(), 4u);
    EXPECT_FALSE(b.runs[0].color.has_value());
    EXPECT_EQ(b.runs[1].color, RED);
    EXPECT_FLOAT_EQ(b.runs[1].x, 10.f);
    EXPECT_EQ(b.runs[2].color, RED);
    // The rest of the span goes on in red on the second line, with x counted from that line's own
    // start, so the last 白 sits at 10 after a single character.
    EXPECT_EQ(b.runs[2].line, 1);
    EXPECT_FLOAT_EQ(b.runs[2].x, 0.f);
    EXPECT_FLOAT_EQ(b.runs[3].x, 10.f);
}

}  // namespace
}  // namespace ougon
