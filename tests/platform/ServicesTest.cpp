/*
 * Checks the clock, the random source, the log record and the build's configuration without
 * starting the engine. These services keep global state, so each test first puts its service into
 * a known state: a manual time, a seed or an emptied record. The clock test also returns to system
 * time at its end, so that later tests read real time.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/AppConfig.h"
#include "base/Clock.h"
#include "base/DevLog.h"
#include "base/Random.h"

namespace ougon {
namespace {

TEST(Clock, ManualModeAdvancesOnlyWhenToldAndShiftAdds) {
    const auto start = std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 50);
    Clock::setManual(start);
    EXPECT_EQ(Clock::now(), start);
    Clock::advanceManual(1.5);
    EXPECT_EQ(Clock::now(), start + std::chrono::milliseconds(1500));
    // The shift is in seconds and is added on top of the manual time.
    Clock::shift(3600);
    EXPECT_EQ(Clock::now(), start + std::chrono::milliseconds(1500) + std::chrono::hours(1));
    Clock::reset();
    const auto sys = std::chrono::system_clock::now();
    // Both the manual time and the hour's shift must be gone. The five seconds allow for the gap
    // between the two readings.
    EXPECT_LT(std::chrono::abs(Clock::now() - sys), std::chrono::seconds(5));
}

TEST(Random, SeededSequenceRepeatsAndRangesHold) {
    Random::seed(7);
    const int a = Random::range(0, 1000);
    const float f = Random::range(90.f, 180.f);
    Random::seed(7);
    EXPECT_EQ(Random::range(0, 1000), a);
    EXPECT_EQ(Random::range(90.f, 180.f), f);

    std::set<int> ints;
    for (int i = 0; i < 500; ++i) {
        const int v = Random::range(0, 2);
        ints.insert(v);
        const float r = Random::range(90.f, 180.f);
        EXPECT_GE(r, 90.f);
        EXPECT_LE(r, 180.f);
    }
    // The upper bound is excluded for integers: range(0, 2) gives 0 or 1. With 500 draws, missing
    // one of them is practically impossible.
    EXPECT_EQ(ints, (std::set{0, 1}));
    // An empty range returns its lower bound.
    EXPECT_EQ(Random::range(5, 5), 5);
    EXPECT_EQ(Random::range(2.f, 2.f), 2.f);
}

TEST(DevLog, KeepsABoundedRecordOfRecentLines) {
    DevLog::clearRecent();
    DevLog::info("first");
    DevLog::error("broken");
    ASSERT_EQ(DevLog::recent().size(), 2u);
    EXPECT_FALSE(DevLog::recent()[0].error);
    EXPECT_TRUE(DevLog::recent()[1].error);
    EXPECT_EQ(DevLog::recent()[1].text, "broken");
    for (int i = 0; i < 10000; ++i) DevLog::info("line");
    EXPECT_LE(DevLog::recent().size(), 10000u);
    EXPECT_EQ(DevLog::recent().back().text, "line");
}

TEST(AppConfig, DefaultsComeFromTheBuild) {
    const AppConfig& c = AppConfig::get();
    EXPECT_FALSE(c.company_name.empty());
    EXPECT_FALSE(c.product_name.empty());
    EXPECT_FALSE(c.data_dir.empty());
    EXPECT_NE(c.data_dir.back(), '/');
}

}  // namespace
}  // namespace ougon
