#pragma once
// printf-style text of any length, for the tool's reports.

#include <cstdio>
#include <string>

namespace ougon {

template <typename... Args>
std::string printed(const char* fmt, Args... args) {
    const int n = std::snprintf(nullptr, 0, fmt, args...);
    std::string out(n > 0 ? std::size_t(n) : 0, '\0');
    if (n > 0) std::snprintf(out.data(), out.size() + 1, fmt, args...);
    return out;
}

}  // namespace ougon
