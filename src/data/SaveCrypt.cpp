#include "data/SaveCrypt.h"

#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "BuildSettings.h"

namespace ougon {

namespace {
constexpr std::size_t kBlock = 16;

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// One pass of AES-128-CBC over whole blocks, padding switched off (the zero padding is ours).
std::string aesCbc(std::string_view input, bool encrypt) {
    static_assert(std::char_traits<char>::length(build::SAVE_AES_KEY) == kBlock);
    static_assert(std::char_traits<char>::length(build::SAVE_AES_IV) == kBlock);
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const auto* key = reinterpret_cast<const unsigned char*>(build::SAVE_AES_KEY);
    const auto* iv = reinterpret_cast<const unsigned char*>(build::SAVE_AES_IV);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1) {
        throw SaveFormatError("AES initialisation failed");
    }
    std::string out(input.size() + kBlock, '\0');
    int written = 0, final_written = 0;
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), dst, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), dst + written, &final_written) != 1) {
        throw SaveFormatError("AES failed");
    }
    out.resize(static_cast<std::size_t>(written + final_written));
    return out;
}

bool isBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
}  // namespace

// As the first encryption would (no options would do nothing).
void SaveCrypt::Start() { OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, nullptr); }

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
