#include "data/CurlLibrary.h"

#include "base/DevLog.h"
#include "platform/DynamicLibrary.h"

namespace ougon {

const CurlLibrary* CurlLibrary::shared() {
    static const std::optional<CurlLibrary> library = [] {
        std::string why;
        std::optional<CurlLibrary> opened = open(OUGON_CURL_SONAME, why);
        if (!opened) DevLog::error("通信ライブラリを読み込めないため、クラウドに接続しません: " + why);
        return opened;
    }();
    return library ? &*library : nullptr;
}

std::optional<CurlLibrary> CurlLibrary::open(const char* soname, std::string& why) {
    CurlLibrary library;
#define OUGON_CURL_SYMBOL(name) LibrarySymbol{"curl_" #name, reinterpret_cast<void**>(&library.name)},
    const LibrarySymbol symbols[] = {OUGON_CURL_FUNCTIONS(OUGON_CURL_SYMBOL)};
#undef OUGON_CURL_SYMBOL
    if (!openLibrary(soname, symbols, why)) return std::nullopt;
    return library;
}

}  // namespace ougon
