#include "data/TransferCode.h"

#include "base/Utf8.h"
#include "data/SecureRandom.h"

namespace ougon {

namespace {

// What a phone's keyboard may give for a separator: spaces and dashes, full-width ones too.
bool isSeparator(char32_t c) {
    return c == U' ' || c == U'-' || c == U'\t' || c == U'\u3000' || c == U'\u30FC' || c == U'\u2212' ||
           (c >= U'\u2010' && c <= U'\u2015') || c == U'\uFF0D';
}

}  // namespace

std::string TransferCode::make() {
    const std::string random = secureRandomBytes(LENGTH);
    std::string code;
    // 32 letters: the low five bits of each byte draw one without bias.
    for (const char b : random) code += ALPHABET[static_cast<unsigned char>(b) & 31];
    return code;
}

std::optional<std::string> TransferCode::normalize(std::string_view typed) {
    std::string code;
    for (const std::string_view character : utf8::characters(typed)) {
        char32_t c = utf8::decode(character);
        if (isSeparator(c)) continue;
        if (c >= U'\uFF01' && c <= U'\uFF5E') c -= 0xFEE0;  // full-width letters and digits
        if (c >= U'a' && c <= U'z') c -= 0x20;
        if (c > 0x7F || ALPHABET.find(static_cast<char>(c)) == std::string_view::npos) return std::nullopt;
        code += static_cast<char>(c);
        if (code.size() > LENGTH) return std::nullopt;
    }
    if (code.size() != LENGTH) return std::nullopt;
    return code;
}

std::string TransferCode::grouped(std::string_view code) {
    std::string out;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (i > 0 && i % GROUP == 0) out += '-';
        out += code[i];
    }
    return out;
}

std::string TransferCode::logForm(std::string_view code) { return std::string(code.substr(0, GROUP)) + "…"; }

}  // namespace ougon
