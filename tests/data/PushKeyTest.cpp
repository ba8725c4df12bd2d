// Keys for new player nodes: format, creation order and uniqueness.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Random.h"
#include "data/PushKey.h"

namespace ougon {
namespace {

using namespace std::chrono;

Clock::TimePoint at(int64_t ms) { return Clock::TimePoint(milliseconds(ms)); }

// Keys never go back in time within a run, so a test that reads the time out of a key starts
// beyond every time an earlier test used.
int64_t freshMs() {
    static int64_t next = 4'000'000'000'000;  // year 2096; the clock's range ends in 2262
    // The step is about 116 days. The largest offset a test adds to its start is 5 000 000 000 ms,
    // half a step, so the next test still begins later.
    next += 10'000'000'000;
    return next;
}

// Reads the leading characters as base-64 digits, highest first, where a digit's value is its
// position in the alphabet: digits 1 and 2 give 1 * 64 + 2 = 66. The key must hold only alphabet
// characters, as find gives npos for others.
int64_t decodeTime(const std::string& key) {
    int64_t ms = 0;
    for (std::size_t i = 0; i < PushKey::TIME_LENGTH; ++i)
        ms = ms * 64 + static_cast<int64_t>(PushKey::ALPHABET.find(key[i]));
    return ms;
}

class PushKeyTest : public ::testing::Test {
protected:
    // The manual time would otherwise stay set for whatever test runs next.
    void TearDown() override { Clock::reset(); }
};

TEST_F(PushKeyTest, HoldsTheMillisecondTimeThenTwelveRandomCharacters) {
    const int64_t ms = freshMs() + 123;
    Clock::setManual(at(ms));
    const std::string key = PushKey::make();
    ASSERT_EQ(key.size(), 20u);
    EXPECT_EQ(key.find_first_not_of(PushKey::ALPHABET), std::string::npos) << key;
    EXPECT_EQ(decodeTime(key), ms);
    EXPECT_TRUE(PushKey::isValid(key));
}

TEST_F(PushKeyTest, AlphabetIsInAsciiOrderSoKeysCompareLikeTimes) {
    EXPECT_TRUE(std::is_sorted(PushKey::ALPHABET.begin(), PushKey::ALPHABET.end()));
    EXPECT_EQ(PushKey::ALPHABET.size(), 64u);

    // A later key sorts after an earlier one whatever their random parts.
    const int64_t base = freshMs();
    std::vector<std::string> keys;
    // The start is a multiple of 64, so offset 1 changes the last time digit and 64 the one before
    // it; the larger offsets reach higher digits.
    for (int64_t ms : {0LL, 1LL, 64LL, 1'000'000LL, 5'000'000'000LL}) {
        Clock::setManual(at(base + ms));
        keys.push_back(PushKey::make());
    }
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

TEST_F(PushKeyTest, KeysOfOneMillisecondOrAfterTheClockWentBackStayUniqueAndOrdered) {
    const int64_t base = freshMs();
    Clock::setManual(at(base));
    std::vector<std::string> keys;
    for (int i = 0; i < 500; ++i) keys.push_back(PushKey::make());
    Clock::setManual(at(base - 100'000'000'000));  // turned back a few years
    for (int i = 0; i < 500; ++i) keys.push_back(PushKey::make());

    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // is_sorted lets equal neighbours pass, so uniqueness needs its own check through the set.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
}

TEST_F(PushKeyTest, RandomPartComesFromTheGamesSeededGenerator) {
    const int64_t base = freshMs();
    Clock::setManual(at(base));
    Random::seed(42);
    const std::string first = PushKey::make();
    // The clock has to move on: within one millisecond the second key must differ from the first,
    // so the random part could not simply repeat.
    Clock::setManual(at(base + 5000));
    Random::seed(42);
    const std::string second = PushKey::make();
    EXPECT_NE(first.substr(0, 8), second.substr(0, 8));
    EXPECT_EQ(first.substr(8), second.substr(8));
}

TEST_F(PushKeyTest, OnlyAlphabetKeysCanAddressANode) {
    struct Case {
        std::string key;
        bool valid;
    };
    // The 20 characters of a generated key are not required, as "legacy" shows. The length limit
    // is inclusive: 768 passes and 769 does not.
    const Case cases[] = {
        {"-NxY1abcDEF_ghij0123", true},
        {"legacy", true},
        {"", false},
        {"abc/def", false},
        {"abc.json", false},
        {"a#b", false},
        {"a$b", false},
        {"[0]", false},
        {"a?auth=x", false},
        {"..", false},
        {"ab cd", false},
        {"キー", false},
        {std::string(768, 'a'), true},
        {std::string(769, 'a'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(PushKey::isValid(c.key), c.valid) << c.key;
}

TEST_F(PushKeyTest, LogPrefixNeverShowsTheWholeKey) {
    const std::string key = "-NxY1abcDEF_ghij0123";
    EXPECT_EQ(PushKey::logPrefix(key), "-NxY1…");
    EXPECT_EQ(PushKey::logPrefix(key).find(key.substr(5)), std::string::npos);
    // The first five characters are two dots, a slash, a line feed and a slash. They come out as
    // question marks, so the line feed cannot split a log line.
    EXPECT_EQ(PushKey::logPrefix("../\n/x"), "?????…") << "a refused key's start shows nothing it holds";
}

}  // namespace
}  // namespace ougon
