#pragma once
// A system library opened by its soname at run time instead of linked, its functions found by
// name: a run that never needs it never loads it, nor what it pulls in, before main or after.

#include <span>
#include <string>

namespace ougon {

struct LibrarySymbol {
    const char* name;
    void** slot;  // where the function's address goes (POSIX's form for a function pointer)
};

// Opens `soname` and finds every symbol; false with the reason in `why` (the loader's, or
// "<soname> lacks <names>"), the library then closed again. A library opened whole stays open.
bool openLibrary(const char* soname, std::span<const LibrarySymbol> symbols, std::string& why);

}  // namespace ougon
