/*
 * Opens libcrypto at run time and hands back a table of its functions, whole or not at all.
 */
#include "platform/CryptoLibrary.h"

#include "platform/DynamicLibrary.h"

namespace ougon {

const CryptoLibrary* CryptoLibrary::shared() {
    return sharedLibrary<CryptoLibrary>(OUGON_CRYPTO_SONAME, "暗号ライブラリを読み込めないため、引き継ぎと端末の識別を使えません");
}

std::optional<CryptoLibrary> CryptoLibrary::open(const char* soname, std::string& why) {
    CryptoLibrary library;
// One name gives both the string looked up and the member that takes the address.
#define OUGON_CRYPTO_SYMBOL(name) LibrarySymbol{#name, reinterpret_cast<void**>(&library.name)},
    const LibrarySymbol symbols[] = {OUGON_CRYPTO_FUNCTIONS(OUGON_CRYPTO_SYMBOL)};
#undef OUGON_CRYPTO_SYMBOL
    if (!openLibrary(soname, symbols, why)) return std::nullopt;
    return library;
}

}  // namespace ougon
