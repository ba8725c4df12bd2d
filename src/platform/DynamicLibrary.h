#pragma once
// A system library opened by its soname at run time instead of linked, its functions found by
// name: a run that never needs it never loads it, nor what it pulls in, before main or after.

#include <optional>
#include <span>
#include <string>

#include "base/DevLog.h"

namespace ougon {

struct LibrarySymbol {
    const char* name;
    void** slot;  // where the function's address goes (POSIX's form for a function pointer)
};

// Opens `soname` and finds every symbol; false with the reason in `why` (the loader's, or
// "<soname> lacks <names>"), the library then closed again. A library opened whole stays open.
bool openLibrary(const char* soname, std::span<const LibrarySymbol> symbols, std::string& why);

// The one instance of `Library` (a table of functions with a static open(soname, why)), opened
// at the first call; nullptr for every call when it cannot be, `unavailable` and the reason
// logged once.
template <class Library>
const Library* sharedLibrary(const char* soname, const char* unavailable) {
    static const std::optional<Library> library = [&] {
        std::string why;
        std::optional<Library> opened = Library::open(soname, why);
        if (!opened) DevLog::error(std::string(unavailable) + ": " + why);
        return opened;
    }();
    return library ? &*library : nullptr;
}

}  // namespace ougon
