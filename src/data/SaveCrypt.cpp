/*
 * Turns save text into Base64 of AES-128-CBC ciphertext and back. Encrypt pads to whole blocks,
 * runs the cipher and encodes; Decrypt decodes, checks the length and runs the cipher the other
 * way, leaving the padding on. No state lives between calls, since the cipher is built from the
 * build settings for each pass.
 */
#include "data/SaveCrypt.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "BuildSettings.h"
#include "data/Aes128.h"

namespace ougon {

namespace {
constexpr std::size_t kBlock = Aes128::BLOCK;

// Copies a fixed number of bytes without looking for a terminator, so text must be at least that
// long; the asserts in aesCbc hold both settings to one block.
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
    // The cipher works in place on the copy, so the result is as long as the input. Both callers
    // pass whole blocks.
    const std::span<std::uint8_t> data(reinterpret_cast<std::uint8_t*>(out.data()), out.size());
    if (encrypt)
        cipher.encryptCbc(data, bytesOf(build::SAVE_AES_IV));
    else
        cipher.decryptCbc(data, bytesOf(build::SAVE_AES_IV));
    return out;
}

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The six bits a character of the alphabet stands for; -1 for any other.
int sextetOf(char c) {
    const std::size_t at = kAlphabet.find(c);
    return c != '\0' && at != std::string_view::npos ? int(at) : -1;
}
}  // namespace

std::string SaveCrypt::base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve(4 * ((bytes.size() + 2) / 3));
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j) group = group << 8 | (j < n ? std::uint8_t(bytes[i + j]) : 0u);
        // n bytes need n + 1 characters and '=' fills the rest: a lone "M" (0x4d) gives the group
        // 0x4d0000 and so "TQ==".
        for (std::size_t j = 0; j < 4; ++j) out.push_back(j <= n ? kAlphabet[group >> (18 - 6 * j) & 63] : '=');
    }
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
    // At most two '=' at the very end count as padding; a third, or one further in, reaches
    // sextetOf and is refused.
    std::size_t padding = 0;
    while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
    std::string out;
    out.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const bool padded = i + j + padding >= clean.size();
            const int sextet = padded ? 0 : sextetOf(clean[i + j]);
            if (sextet < 0) throw SaveFormatError("Base64 text holds a character outside the alphabet");
            group = group << 6 | std::uint32_t(sextet);
        }
        for (std::size_t j = 0; j < 3; ++j) out.push_back(char(group >> (16 - 8 * j) & 0xff));
    }
    // Padded places were decoded as zero bits: "TQ==" gives 0x4d 0 0, and dropping two bytes
    // leaves "M".
    out.resize(out.size() - padding);
    return out;
}

std::string SaveCrypt::Encrypt(std::string_view text) {
    std::string padded(text);
    // Rounds up to a whole block: 17 bytes become 32, while an empty text stays empty.
    padded.resize((padded.size() + kBlock - 1) / kBlock * kBlock, '\0');
    return base64Encode(aesCbc(padded, true));
}

std::string SaveCrypt::Decrypt(std::string_view cryptText) {
    const std::string cipher = base64Decode(cryptText);
    if (cipher.size() % kBlock != 0) throw SaveFormatError("ciphertext is not a whole number of AES blocks");
    return aesCbc(cipher, false);
}

}  // namespace ougon
