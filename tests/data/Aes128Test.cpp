#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Aes128.h"

namespace ougon {
namespace {

std::vector<std::uint8_t> fromHex(const std::string& hex) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(std::uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

Aes128::Bytes block(const std::string& hex) {
    const auto bytes = fromHex(hex);
    Aes128::Bytes out{};
    std::copy(bytes.begin(), bytes.end(), out.begin());
    return out;
}

struct Vector {
    const char* name;
    const char* key;
    const char* iv;
    const char* plain;
    const char* cipher;
};

// The published test vectors: FIPS-197's AES-128 example (one block, so CBC with a zero vector
// is the bare cipher) and NIST SP 800-38A's CBC-AES128 (four chained blocks).
const Vector VECTORS[] = {
    {"OneBlock", "000102030405060708090a0b0c0d0e0f", "00000000000000000000000000000000",
     "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"FourChainedBlocks", "2b7e151628aed2a6abf7158809cf4f3c", "000102030405060708090a0b0c0d0e0f",
     "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
     "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710",
     "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
     "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
};

TEST(Aes128, MatchesThePublishedVectorsBothWays) {
    for (const Vector& v : VECTORS) {
        SCOPED_TRACE(v.name);
        const Aes128 aes(block(v.key));
        std::vector<std::uint8_t> data = fromHex(v.plain);
        aes.encryptCbc(data, block(v.iv));
        EXPECT_EQ(data, fromHex(v.cipher));
        aes.decryptCbc(data, block(v.iv));
        EXPECT_EQ(data, fromHex(v.plain));
    }
}

}  // namespace
}  // namespace ougon
