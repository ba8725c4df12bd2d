/*
 * Fills a table of libcurl function pointers at run time from the header's list of names.
 */
#include "data/CurlLibrary.h"

#include "platform/DynamicLibrary.h"

namespace ougon {

const CurlLibrary* CurlLibrary::shared() {
    return sharedLibrary<CurlLibrary>(OUGON_CURL_SONAME, "通信ライブラリを読み込めないため、クラウドに接続しません");
}

std::optional<CurlLibrary> CurlLibrary::open(const char* soname, std::string& why) {
    CurlLibrary library;
// For easy_init this gives the symbol "curl_easy_init" and the address of library.easy_init to
// fill.
#define OUGON_CURL_SYMBOL(name) LibrarySymbol{"curl_" #name, reinterpret_cast<void**>(&library.name)},
    const LibrarySymbol symbols[] = {OUGON_CURL_FUNCTIONS(OUGON_CURL_SYMBOL)};
#undef OUGON_CURL_SYMBOL
    if (!openLibrary(soname, symbols, why)) return std::nullopt;
    return library;
}

}  // namespace ougon
