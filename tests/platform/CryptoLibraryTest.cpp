// The loader of libcrypto: a library that is missing, or is not libcrypto, is refused with a
// reason that names what is wrong, and this system's libcrypto opens whole and works.
#include <gtest/gtest.h>

#include <array>

#include "platform/CryptoLibrary.h"

namespace ougon {
namespace {

TEST(CryptoLibraryTest, RefusesWhatIsNotLibcryptoAndSaysWhy) {
    const struct {
        const char* soname;
        const char* named;  // what the reason must name
    } cases[] = {
        {"libougon-no-such-crypto.so.3", "libougon-no-such-crypto.so.3"},
        {"libc.so.6", "EVP_CIPHER_CTX_new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.soname);
        std::string why;
        EXPECT_FALSE(CryptoLibrary::open(c.soname, why));
        EXPECT_NE(why.find(c.named), std::string::npos) << why;
    }
}

TEST(CryptoLibraryTest, OpensThisSystemsLibcryptoWithEveryFunction) {
    const CryptoLibrary* crypto = CryptoLibrary::shared();
    ASSERT_NE(crypto, nullptr);
    // RFC 4231's first HMAC-SHA256 case.
    const std::array<unsigned char, 20> key = {0x0b, 0x0b, 0x0b, 0x0b, 0x0b, 0x0b, 0x0b, 0x0b, 0x0b, 0x0b,
                                               0x0b, 0x0b, 0x0b, 0x0b, 0x0b, 0x0b, 0x0b, 0x0b, 0x0b, 0x0b};
    const std::string data = "Hi There";
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    ASSERT_TRUE(crypto->HMAC(crypto->EVP_sha256(), key.data(), int(key.size()),
                             reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest.data(), &length));
    ASSERT_EQ(length, 32u);
    EXPECT_EQ(digest[0], 0xb0);
    EXPECT_EQ(digest[31], 0xf7);
}

}  // namespace
}  // namespace ougon
