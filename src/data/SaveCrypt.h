#pragma once
// Encryption of the save file: AES-128-CBC with zero padding, Base64 text. The key and vector are
// build settings.

#include <stdexcept>
#include <string>
#include <string_view>

namespace ougon {

// A save file's bytes that are not what the game writes (bad Base64, bad length, bad JSON, ...).
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SaveCrypt {
public:
    // Base64 of the ciphertext of `text`, zero-padded to a multiple of 16 bytes (no padding when
    // already a multiple).
    static std::string Encrypt(std::string_view text);
    // The plaintext with its zero padding still on (the length of the ciphertext). White space in
    // the Base64 text is ignored. SaveFormatError when it is not a ciphertext of ours.
    static std::string Decrypt(std::string_view cryptText);

    static std::string base64Encode(std::string_view bytes);
    static std::string base64Decode(std::string_view text);
};

}  // namespace ougon
