// Test entry point: development-log lines are recorded, not printed, so test output stays readable.
#include <gtest/gtest.h>

#include "base/DevLog.h"

int main(int argc, char** argv) {
    ougon::DevLog::setQuiet(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
