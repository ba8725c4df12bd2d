// The loader of libcrypto: this system's libcrypto opens whole and works. (Refusing a library that
// is missing or lacks a function is the shared loader's, which CurlLibraryTest checks.)
#include <gtest/gtest.h>

#include <array>

#include "platform/CryptoLibrary.h"

namespace ougon {
namespace {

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
