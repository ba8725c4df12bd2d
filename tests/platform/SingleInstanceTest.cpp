// The single instance of a controller class: the newest object is the instance, and only its own
// destruction clears it.

#include <gtest/gtest.h>

#include <memory>

#include "platform/Controller.h"
#include "platform/SingleInstance.h"

namespace ougon::test {
namespace {

// A controller with data ahead of the base, as the game's controllers have.
class Probe : public Controller, public SingleInstance<Probe> {
public:
    int value = 7;
};

TEST(SingleInstance, TheNewestObjectIsTheInstanceUntilItGoes) {
    ASSERT_EQ(Probe::instance, nullptr);
    auto first = std::make_unique<Probe>();
    EXPECT_EQ(Probe::instance, first.get());
    EXPECT_EQ(Probe::instance->value, 7);

    auto second = std::make_unique<Probe>();
    EXPECT_EQ(Probe::instance, second.get());
    first.reset();  // the older one going leaves the newer one reachable
    EXPECT_EQ(Probe::instance, second.get());

    second.reset();
    EXPECT_EQ(Probe::instance, nullptr);
}

TEST(SingleInstance, TheNewestGoingFirstLeavesNoneRatherThanAnOlderOne) {
    auto first = std::make_unique<Probe>();
    auto second = std::make_unique<Probe>();
    second.reset();
    EXPECT_EQ(Probe::instance, nullptr);
    first.reset();
    EXPECT_EQ(Probe::instance, nullptr);
}

}  // namespace
}  // namespace ougon::test
