#pragma once
// The development log: plain, warning and error lines, to standard error (in a web page, to the
// console at their level), with a bounded record of the latest lines that tests can read; a
// warning is recorded as a plain line. Safe to call from any thread.

#include <deque>
#include <string>
#include <string_view>

namespace ougon {

class DevLog {
public:
    static void info(std::string_view line);
    static void warning(std::string_view line);
    static void error(std::string_view line);
    struct Entry {
        bool error;
        std::string text;
    };
    static const std::deque<Entry>& recent();
    static void clearRecent();
    static void setQuiet(bool quiet);  // tests: keep records, print nothing
};

}  // namespace ougon
