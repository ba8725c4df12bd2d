/*
 * Turns the bytes of a save into a JSON node that opens again with the same password and code.
 * seal() draws a salt and a nonce, derives the key, encrypts the bytes and writes the parameters
 * beside the result; open() checks those parameters, then the expiry, and only then derives the
 * key again. Both sides build the associated data with associatedData(), whose text must come out
 * identical. A bad node comes back as a Result, while a missing libcrypto or a failed derivation
 * throws std::runtime_error.
 */
#include "data/TransferSeal.h"

#include <memory>
#include <stdexcept>

#include "data/SaveCrypt.h"
#include "data/SaveLimits.h"
#include "data/SecureRandom.h"
#include "platform/CryptoLibrary.h"

namespace ougon {

namespace {

constexpr std::size_t KEY_BYTES = 32, SALT_BYTES = 16, NONCE_BYTES = 12, TAG_BYTES = 16;
constexpr const char* KDF_NAME = "pbkdf2-sha256";

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(CryptoLibrary::EVP_CIPHER_CTX_free)>;

// libcrypto, or a runtime_error saying it is missing (the reason is logged once).
const CryptoLibrary& crypto() {
    const CryptoLibrary* library = CryptoLibrary::shared();
    if (!library) throw std::runtime_error("libcrypto is missing");
    return *library;
}
const auto* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
auto* bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

int64_t toMs(Clock::TimePoint t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}
Clock::TimePoint fromMs(int64_t ms) {
    return Clock::TimePoint(std::chrono::duration_cast<Clock::TimePoint::duration>(std::chrono::milliseconds(ms)));
}

// What the seal covers beside the bytes: the format, the code and both times.
std::string associatedData(std::string_view code, int64_t issued_ms, int64_t expires_ms) {
    // For example "ougon-transfer/1/ABCDEFGHJKMN/1767225600000/1769817600000". Changing this
    // layout would make nodes sealed earlier fail to open.
    return "ougon-transfer/" + std::to_string(TransferSeal::FORMAT) + "/" + std::string(code) + "/" +
           std::to_string(issued_ms) + "/" + std::to_string(expires_ms);
}

// Holds a derived key and overwrites it when the scope ends, also when an exception passes
// through. The result of deriveKey() initialises the member directly, so no second copy is left
// behind.
struct SecretKey {
    std::string bytes;
    ~SecretKey() { crypto().OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

// AES-256-GCM; the tag follows the ciphertext. Opening returns nullopt when the tag does not verify.
std::string sealBytes(const std::string& key, const std::string& nonce, std::string_view aad, std::string_view plain) {
    const CryptoLibrary& c = crypto();
    CipherCtx ctx(c.EVP_CIPHER_CTX_new(), c.EVP_CIPHER_CTX_free);
    // GCM ciphertext is as long as the plain text, so 1000 bytes need a buffer of 1016 with the
    // tag.
    std::string out(plain.size() + TAG_BYTES, '\0');
    int n = 0, final_n = 0;
    // The order is fixed: the cipher is chosen first, then the nonce length, then key and nonce.
    // The associated data goes in with a null output before the plain text, and the tag can be
    // read only after the final call. The chain stops at the first call that does not return 1.
    if (!ctx || c.EVP_EncryptInit_ex(ctx.get(), c.EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        c.EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, NONCE_BYTES, nullptr) != 1 ||
        c.EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1 ||
        c.EVP_EncryptUpdate(ctx.get(), nullptr, &n, bytes(aad), static_cast<int>(aad.size())) != 1 ||
        c.EVP_EncryptUpdate(ctx.get(), bytes(out), &n, bytes(plain), static_cast<int>(plain.size())) != 1 ||
        c.EVP_EncryptFinal_ex(ctx.get(), bytes(out) + n, &final_n) != 1 ||
        c.EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TAG_BYTES, bytes(out) + plain.size()) != 1)
        throw std::runtime_error("AES-GCM sealing failed");
    return out;
}

std::optional<std::string> openBytes(const std::string& key, const std::string& nonce, std::string_view aad,
                                     std::string sealed) {
    // The last 16 bytes are the tag and the rest is ciphertext, so 1016 bytes split into 1000 and
    // 16. Anything shorter than a tag cannot be split.
    if (sealed.size() < TAG_BYTES) return std::nullopt;
    std::string tag = sealed.substr(sealed.size() - TAG_BYTES);
    sealed.resize(sealed.size() - TAG_BYTES);
    const CryptoLibrary& c = crypto();
    CipherCtx ctx(c.EVP_CIPHER_CTX_new(), c.EVP_CIPHER_CTX_free);
    std::string out(sealed.size(), '\0');
    int n = 0, final_n = 0;
    if (!ctx || c.EVP_DecryptInit_ex(ctx.get(), c.EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        c.EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, NONCE_BYTES, nullptr) != 1 ||
        c.EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1 ||
        c.EVP_DecryptUpdate(ctx.get(), nullptr, &n, bytes(aad), static_cast<int>(aad.size())) != 1 ||
        c.EVP_DecryptUpdate(ctx.get(), bytes(out), &n, bytes(sealed), static_cast<int>(sealed.size())) != 1 ||
        c.EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TAG_BYTES, bytes(tag)) != 1 ||
        c.EVP_DecryptFinal_ex(ctx.get(), bytes(out) + n, &final_n) != 1) {
        // EVP_DecryptUpdate writes plain text before the tag has been checked, so on a refusal the
        // buffer is wiped and not returned.
        c.OPENSSL_cleanse(out.data(), out.size());
        return std::nullopt;
    }
    return out;
}

// The text of `key` when it is a string of Base64 decoding to at most `max` bytes (exactly `max`
// when `exact`), else nullopt.
std::optional<std::string> base64Field(const nlohmann::json& node, const char* key, std::size_t max, bool exact) {
    const auto it = node.find(key);
    if (it == node.end() || !it->is_string()) return std::nullopt;
    const std::string& text = it->get_ref<const std::string&>();
    // Base64 spends 4 characters on every 3 bytes begun, so a 16-byte salt may take (16 + 2) / 3 *
    // 4 = 24 characters. Longer text is refused before any decoding.
    if (text.size() > (max + 2) / 3 * 4) return std::nullopt;
    try {
        std::string decoded = SaveCrypt::base64Decode(text);
        if (decoded.size() > max || (exact && decoded.size() != max)) return std::nullopt;
        return decoded;
    } catch (const SaveFormatError&) {
        return std::nullopt;
    }
}

std::optional<int64_t> intField(const nlohmann::json& node, const char* key) {
    const auto it = node.find(key);
    // A number written with a fraction, such as 1.0, is a float to the JSON library and is
    // refused.
    if (it == node.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int64_t>();
}

}  // namespace

// The same password, salt and rounds give the same key, which is how open() regains the key that
// seal() used. The time taken grows in proportion to the rounds.
std::string TransferSeal::deriveKey(std::string_view password, std::string_view salt, int rounds) {
    std::string key(KEY_BYTES, '\0');
    const CryptoLibrary& c = crypto();
    if (c.PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), bytes(salt),
                            static_cast<int>(salt.size()), rounds, c.EVP_sha256(), static_cast<int>(KEY_BYTES),
                            bytes(key)) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return key;
}

nlohmann::ordered_json TransferSeal::seal(std::string_view save_bytes, std::string_view password,
                                          std::string_view code, Clock::TimePoint now, int rounds) {
    // Both are drawn anew for each call, because GCM must not use one key and nonce pair for two
    // messages.
    const std::string salt = secureRandomBytes(SALT_BYTES);
    const std::string nonce = secureRandomBytes(NONCE_BYTES);
    // The seal covers the same whole milliseconds that the node stores; finer ticks of the clock
    // could not be rebuilt when opening.
    const int64_t issued = toMs(now);
    const int64_t expires = toMs(now + LIFETIME);
    const SecretKey key{deriveKey(password, salt, rounds)};
    const std::string sealed = sealBytes(key.bytes, nonce, associatedData(code, issued, expires), save_bytes);
    nlohmann::ordered_json node;
    node["format"] = FORMAT;
    node["kdf"] = KDF_NAME;
    node["rounds"] = rounds;
    node["salt"] = SaveCrypt::base64Encode(salt);
    node["nonce"] = SaveCrypt::base64Encode(nonce);
    node["sealed"] = SaveCrypt::base64Encode(sealed);
    node["issued_at"] = issued;
    node["expires_at"] = expires;
    return node;
}

TransferSeal::Opened TransferSeal::open(const nlohmann::json& node, std::string_view password,
                                        std::string_view code, Clock::TimePoint now) {
    // The result starts as Malformed, so the early returns below need not set it.
    Opened out;
    // A missing or non-integer format gives nullopt, which also differs from FORMAT.
    if (!node.is_object() || intField(node, "format") != FORMAT) return out;
    const auto kdf = node.find("kdf");
    if (kdf == node.end() || *kdf != KDF_NAME) return out;
    const auto rounds = intField(node, "rounds");
    const auto issued = intField(node, "issued_at");
    const auto expires = intField(node, "expires_at");
    const auto salt = base64Field(node, "salt", SALT_BYTES, true);
    const auto nonce = base64Field(node, "nonce", NONCE_BYTES, true);
    const auto sealed = base64Field(node, "sealed", SaveLimits::FILE_MAX_BYTES + TAG_BYTES, false);
    if (!rounds || *rounds < MIN_ROUNDS || *rounds > MAX_ROUNDS || !issued || !expires || !salt || !nonce || !sealed)
        return out;
    // Far outside what a clock holds: no node of ours.
    constexpr int64_t YEAR_10000_MS = 253'402'300'800'000;
    if (*issued < 0 || *expires < *issued || *expires > YEAR_10000_MS) return out;
    out.issued_at = fromMs(*issued);
    out.expires_at = fromMs(*expires);
    // The times are not yet verified here. A node given a later expiry would pass this test, but
    // its associated data would then differ and the tag would not verify.
    if (now >= out.expires_at) {
        out.result = Result::Expired;
        return out;
    }
    // The range check above has bounded the rounds, so the cast to int loses nothing.
    const SecretKey key{deriveKey(password, *salt, static_cast<int>(*rounds))};
    auto opened = openBytes(key.bytes, *nonce, associatedData(code, *issued, *expires), *sealed);
    // A wrong password, another code and an altered node look the same here: the tag shows that
    // something differs, not what.
    if (!opened) {
        out.result = Result::WrongPassword;
        return out;
    }
    out.result = Result::Opened;
    out.save_bytes = std::move(*opened);
    return out;
}

}  // namespace ougon
