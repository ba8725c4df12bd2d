/*
 * Checks the nesting limit of BoundedJson: tooDeepAt gives the offset of the first bracket beyond
 * MAX_DEPTH, or npos, and parse must refuse those same texts with a parse_error.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/BoundedJson.h"

namespace ougon {
namespace {

std::string nested(std::size_t depth, char open = '[', char close = ']') {
    return std::string(depth, open) + std::string(depth, close);
}

TEST(BoundedJson, RefusesTextThatOpensOneLevelTooManyAndOnlyThat) {
    constexpr std::size_t MAX = BoundedJson::MAX_DEPTH;
    struct Case {
        const char* what;
        std::string text;
        std::size_t deep_at;  // npos: within the bound
    };
    // The brackets up to the bound fill offsets 0 to MAX - 1, so the first one too many is at MAX.
    // The siblings reach 1 + (MAX - 1) = MAX. Surplus closers are invalid JSON but not too deep,
    // so npos is right.
    const Case cases[] = {
        {"arrays at the bound", nested(MAX), std::string::npos},
        {"arrays one deeper", nested(MAX + 1), MAX},
        {"arrays 100 000 deep, never closed", std::string(100'000, '['), MAX},
        {"objects one deeper", std::string(MAX + 1, '{'), MAX},
        {"siblings never add up", "[" + nested(MAX - 1) + "," + nested(MAX - 1) + "]", std::string::npos},
        {"brackets inside strings", "[\"" + std::string(1000, '[') + "\"]", std::string::npos},
        {"an escaped quote keeps the string open", "[\"\\\"" + std::string(1000, '{') + "\"]", std::string::npos},
        {"closers beyond the openers", std::string(50, ']') + nested(MAX), std::string::npos},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoundedJson::tooDeepAt(c.text), c.deep_at) << c.what;
        if (c.deep_at == std::string::npos) continue;
        // EXPECT_THROW could not show that depth, not syntax, was the reason.
        try {
            BoundedJson::parse(c.text);
            ADD_FAILURE() << c.what << ": parsed";
        } catch (const nlohmann::json::parse_error& e) {
            EXPECT_NE(std::string(e.what()).find("nested deeper than"), std::string::npos) << e.what();
        }
    }
    // The outermost array holds one element, the next array.
    EXPECT_EQ(BoundedJson::parse<nlohmann::ordered_json>(nested(MAX)).size(), 1u);
    EXPECT_THROW(BoundedJson::parse("[1,"), nlohmann::json::parse_error);
}

}  // namespace
}  // namespace ougon
