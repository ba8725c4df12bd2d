#include "data/SaveCrypt.h"

#include <cstring>

// OpenSSL's block functions, not EVP: EVP's first cipher starts OpenSSL's providers and method
// stores, about 2 MB of libcrypto's pages and heap held for the whole run, for one fixed cipher.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>
#include <openssl/evp.h>

#include "BuildSettings.h"

namespace ougon {

namespace {
constexpr std::size_t kBlock = 16;

// One pass of AES-128-CBC over whole blocks (the zero padding is ours).
std::string aesCbc(std::string_view input, bool encrypt) {
    static_assert(std::char_traits<char>::length(build::SAVE_AES_KEY) == kBlock);
    static_assert(std::char_traits<char>::length(build::SAVE_AES_IV) == kBlock);
    const auto* key = reinterpret_cast<const unsigned char*>(build::SAVE_AES_KEY);
    unsigned char iv[kBlock];
    std::memcpy(iv, build::SAVE_AES_IV, kBlock);
    AES_KEY schedule;
    if ((encrypt ? AES_set_encrypt_key(key, 128, &schedule) : AES_set_decrypt_key(key, 128, &schedule)) != 0)
        throw SaveFormatError("AES initialisation failed");
    std::string out(input.size(), '\0');
    AES_cbc_encrypt(reinterpret_cast<const unsigned char*>(input.data()), reinterpret_cast<unsigned char*>(out.data()),
                    input.size(), &schedule, iv, encrypt ? AES_ENCRYPT : AES_DECRYPT);
    return out;
}

bool isBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
}  // namespace

std::string SaveCrypt::base64Encode(std::string_view bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::string SaveCrypt::base64Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f') continue;
        clean.push_back(c);
    }
    if (clean.size() % 4 != 0) throw SaveFormatError("Base64 text has a length that is not a multiple of 4");
    std::size_t padding = 0;
    while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
    for (std::size_t i = 0; i + padding < clean.size(); ++i) {
        if (!isBase64Char(clean[i])) throw SaveFormatError("Base64 text holds a character outside the alphabet");
    }
    std::string out(clean.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    if (n < 0) throw SaveFormatError("Base64 text cannot be decoded");
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

std::string SaveCrypt::Encrypt(std::string_view text) {
    std::string padded(text);
    padded.resize((padded.size() + kBlock - 1) / kBlock * kBlock, '\0');
    return base64Encode(aesCbc(padded, true));
}

std::string SaveCrypt::Decrypt(std::string_view cryptText) {
    const std::string cipher = base64Decode(cryptText);
    if (cipher.size() % kBlock != 0) throw SaveFormatError("ciphertext is not a whole number of AES blocks");
    return aesCbc(cipher, false);
}

}  // namespace ougon
