#pragma once
// The functions of libcrypto (OpenSSL) that the transfer's seal and the device id use. On the
// desktop the library is opened by its soname when one of them is first needed instead of
// linked: a run without a transfer or a backup never loads it (its load alone, the symbol
// tables and relocations, holds about 1.5 MB of pages). The browser build links it, and the
// table holds its functions. Only the headers are used to build the desktop game.

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <optional>
#include <string>

namespace ougon {

// Each member is named for its function.
#define OUGON_CRYPTO_FUNCTIONS(F)                                                                     \
    F(EVP_CIPHER_CTX_new) F(EVP_CIPHER_CTX_free) F(EVP_CIPHER_CTX_ctrl) F(EVP_EncryptInit_ex)       \
    F(EVP_EncryptUpdate) F(EVP_EncryptFinal_ex) F(EVP_DecryptInit_ex) F(EVP_DecryptUpdate)          \
    F(EVP_DecryptFinal_ex) F(EVP_aes_256_gcm) F(EVP_sha256) F(PKCS5_PBKDF2_HMAC) F(HMAC)            \
    F(OPENSSL_cleanse)

struct CryptoLibrary {
#define OUGON_CRYPTO_MEMBER(name) decltype(&::name) name = nullptr;
    OUGON_CRYPTO_FUNCTIONS(OUGON_CRYPTO_MEMBER)
#undef OUGON_CRYPTO_MEMBER

    // The library, opened on the first call from any thread and kept open; nullptr when it is
    // missing or lacks a function, which is logged once as an error.
    static const CryptoLibrary* shared();
    // The desktop's: opens the library `soname` and finds every function; nullopt with the
    // reason in `why`.
    static std::optional<CryptoLibrary> open(const char* soname, std::string& why);
};

}  // namespace ougon
