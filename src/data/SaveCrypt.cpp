#include "data/SaveCrypt.h"

#include <openssl/evp.h>

#include <cstring>

#include "BuildSettings.h"
#include "data/Aes128.h"

namespace ougon {

namespace {
constexpr std::size_t kBlock = Aes128::BLOCK;

Aes128::Bytes bytesOf(const char* text) {
    Aes128::Bytes out;
    std::memcpy(out.data(), text, out.size());
    return out;
}

// One pass of AES-128-CBC over whole blocks (the zero padding is ours).
std::string aesCbc(std::string_view input, bool encrypt) {
    static_assert(std::char_traits<char>::length(build::SAVE_AES_KEY) == kBlock);
    static_assert(std::char_traits<char>::length(build::SAVE_AES_IV) == kBlock);
    const Aes128 cipher(bytesOf(build::SAVE_AES_KEY));
    std::string out(input);
    const std::span<std::uint8_t> data(reinterpret_cast<std::uint8_t*>(out.data()), out.size());
    if (encrypt)
        cipher.encryptCbc(data, bytesOf(build::SAVE_AES_IV));
    else
        cipher.decryptCbc(data, bytesOf(build::SAVE_AES_IV));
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
