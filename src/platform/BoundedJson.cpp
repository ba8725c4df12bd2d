/*
 * Counts open brackets in one pass over the raw text without recursion, so its own stack use does
 * not grow with the nesting.
 */
#include "platform/BoundedJson.h"

namespace ougon {

std::size_t BoundedJson::tooDeepAt(std::string_view text) {
    std::size_t depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            // Steps over the escaped byte, so the quote in \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_DEPTH) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closer at depth 0 is not counted, as the unsigned depth would wrap.
            --depth;
        }
    }
    return std::string_view::npos;
}

nlohmann::json::parse_error BoundedJson::tooDeep(std::size_t at) {
    return nlohmann::json::parse_error::create(
        101, at + 1, "nested deeper than " + std::to_string(MAX_DEPTH) + " levels at byte " + std::to_string(at + 1),
        nullptr);
}

}  // namespace ougon
