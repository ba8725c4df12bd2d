// Which database addresses the cloud backup may send the player's record to.
#include <gtest/gtest.h>

#include <string>

#include "data/BackupUrl.h"

namespace ougon {
namespace {

TEST(BackupUrlTest, HttpsAnywhereAndPlainHttpOnlyToLoopback) {
    struct Case {
        const char* text;
        const char* base;  // nullptr: refused
        bool loopback;
    };
    const Case cases[] = {
        {"https://ougon-prod.firebaseio.example", "https://ougon-prod.firebaseio.example", false},
        {"https://ougon-prod.firebaseio.example/", "https://ougon-prod.firebaseio.example", false},
        {"HTTPS://Db.Example:8443/root/", "https://db.example:8443/root", false},
        {"http://127.0.0.1:5000", "http://127.0.0.1:5000", true},
        {"http://127.8.9.10", "http://127.8.9.10", true},
        {"http://localhost:81/", "http://localhost:81", true},
        {"http://[::1]:9000", "http://[::1]:9000", true},
        {"http://ougon-prod.firebaseio.example", nullptr, false},
        {"http://128.0.0.1", nullptr, false},
        {"http://10.0.0.1", nullptr, false},
        {"http://localhost.example.com", nullptr, false},
        {"http://127.0.0.1.example.com", nullptr, false},
        {"http://127.0.0.1@example.com", nullptr, false},
        {"https://user:secret@db.example", nullptr, false},
        {"https://db.example/?auth=token", nullptr, false},
        {"https://db.example/#x", nullptr, false},
        {"ftp://127.0.0.1", nullptr, false},
        {"file:///etc/passwd", nullptr, false},
        {"db.example", nullptr, false},
        {"", nullptr, false},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto url = BackupUrl::parse(c.text, &why);
        if (!c.base) {
            EXPECT_FALSE(url) << c.text;
            EXPECT_FALSE(why.empty()) << c.text;
            continue;
        }
        ASSERT_TRUE(url) << c.text << ": " << why;
        EXPECT_EQ(url->base(), c.base);
        EXPECT_EQ(url->isLoopback(), c.loopback) << c.text;
    }
}

TEST(BackupUrlTest, NodesAreAddressedAsJsonUnderTheBase) {
    const auto url = BackupUrl::parse("https://db.example/");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->restUrl("users/-NxY1abc"), "https://db.example/users/-NxY1abc.json");
}

}  // namespace
}  // namespace ougon
