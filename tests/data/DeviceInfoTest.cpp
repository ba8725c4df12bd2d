// Device description for the cloud copy, read from this machine.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "platform/System.h"

namespace ougon {
namespace {

// Gives an empty string when the file cannot be opened, because getline on a failed stream leaves
// line as it was. The id test relies on this to skip itself.
std::string firstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

TEST(DeviceInfoTest, DescribesThisDesktop) {
    const DeviceInfo info = System::deviceInfo();
    EXPECT_EQ(info.type, "Desktop");
    EXPECT_FALSE(info.name.empty());
    EXPECT_FALSE(info.os.empty());
    EXPECT_FALSE(info.cpu.empty());
    EXPECT_FALSE(info.model.empty());
    EXPECT_GT(info.memory_mb, 0);
}

TEST(DeviceInfoTest, IdIsStableAndDoesNotGiveAwayTheMachineId) {
    const std::string machine_id = firstLine("/etc/machine-id");
    if (machine_id.empty()) GTEST_SKIP() << "this machine has no machine id";
    const std::string id = System::deviceInfo().id;
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    EXPECT_EQ(System::deviceInfo().id, id);
    EXPECT_EQ(machine_id.find(id), std::string::npos);
    // Looks for just the first eight characters, so an id that carries over only the start of the
    // machine id fails as well.
    EXPECT_EQ(id.find(machine_id.substr(0, 8)), std::string::npos);
}

}  // namespace
}  // namespace ougon
