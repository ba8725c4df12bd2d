#include "platform/CryptoLibrary.h"

#include "base/DevLog.h"
#include "platform/DynamicLibrary.h"

namespace ougon {

const CryptoLibrary* CryptoLibrary::shared() {
    static const std::optional<CryptoLibrary> library = [] {
        std::string why;
        std::optional<CryptoLibrary> opened = open(OUGON_CRYPTO_SONAME, why);
        if (!opened) DevLog::error("暗号ライブラリを読み込めないため、引き継ぎと端末の識別を使えません: " + why);
        return opened;
    }();
    return library ? &*library : nullptr;
}

std::optional<CryptoLibrary> CryptoLibrary::open(const char* soname, std::string& why) {
    CryptoLibrary library;
#define OUGON_CRYPTO_SYMBOL(name) LibrarySymbol{#name, reinterpret_cast<void**>(&library.name)},
    const LibrarySymbol symbols[] = {OUGON_CRYPTO_FUNCTIONS(OUGON_CRYPTO_SYMBOL)};
#undef OUGON_CRYPTO_SYMBOL
    if (!openLibrary(soname, symbols, why)) return std::nullopt;
    return library;
}

}  // namespace ougon
