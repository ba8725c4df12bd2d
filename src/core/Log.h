#pragma once
// The on-screen key/value debug log of development mode. Keys keep the position of their first
// setting; nothing is ever removed.

#include <string>
#include <string_view>

#include "core/OrderedMap.h"

namespace ougon {

class Log {
public:
    // Records key = value when Const::DEBUG is true; otherwise does nothing.
    static void setDebugLog(std::string_view key, std::string_view value);
    // "key:value\n" for every entry in first-insertion order; "" when Const::DEBUG is false.
    static std::string getDebugLog();

private:
    static inline OrderedMap<std::string, std::string> _debug_log;
};

}  // namespace ougon
