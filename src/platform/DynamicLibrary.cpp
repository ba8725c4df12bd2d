#include "platform/DynamicLibrary.h"

#include <dlfcn.h>

namespace ougon {

bool openLibrary(const char* soname, std::span<const LibrarySymbol> symbols, std::string& why) {
    // Never closed once whole: such libraries keep global state, and threads that may outlive
    // their callers.
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        why = error ? error : soname;
        return false;
    }
    std::string missing;
    for (const LibrarySymbol& symbol : symbols) {
        *symbol.slot = dlsym(handle, symbol.name);
        if (!*symbol.slot) missing += std::string(missing.empty() ? "" : ", ") + symbol.name;
    }
    if (missing.empty()) return true;
    why = std::string(soname) + " lacks " + missing;
    dlclose(handle);
    return false;
}

}  // namespace ougon
