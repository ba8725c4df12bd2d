#include "data/CurlLibrary.h"

#include <dlfcn.h>

#include "base/DevLog.h"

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
    // A library with every function is never closed: libcurl keeps global state, and resolver
    // threads that may outlive a client.
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        why = error ? error : soname;
        return std::nullopt;
    }
    CurlLibrary library;
    bool complete = true;
#define OUGON_CURL_RESOLVE(name)                                                                \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, "curl_" #name));      \
    if (!library.name) {                                                                        \
        why += std::string(why.empty() ? "" : ", ") + "curl_" #name;                            \
        complete = false;                                                                       \
    }
    OUGON_CURL_FUNCTIONS(OUGON_CURL_RESOLVE)
#undef OUGON_CURL_RESOLVE
    if (complete) return library;
    why = std::string(soname) + " lacks " + why;
    dlclose(handle);
    return std::nullopt;
}

}  // namespace ougon
