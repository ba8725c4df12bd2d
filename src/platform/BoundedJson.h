#pragma once
// JSON read from outside the program (a save file and the records in it, a save imported in the
// browser, a server's answer, a scene file) nests at most MAX_DEPTH deep. Deeper text is refused
// before the JSON library sees it: what it builds from such text (and any walk over it) may run
// out of stack, which on a phone's browser is small. The game's own files nest 13 deep at most.
//
//   auto json = BoundedJson::parse<nlohmann::ordered_json>(text);  // throws as parse() does

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ougon {

class BoundedJson {
public:
    static constexpr std::size_t MAX_DEPTH = 100;

    // The byte offset at which `text` opens a level deeper than MAX_DEPTH; npos when it never
    // does. Only brackets outside strings count; the text need not be valid JSON.
    static std::size_t tooDeepAt(std::string_view text);

    // The JSON library's parse, refusing deeper text with a parse_error of its own kind, so that
    // callers handle it as any other text that is not JSON.
    template <class Json = nlohmann::json>
    static Json parse(std::string_view text) {
        if (const std::size_t at = tooDeepAt(text); at != std::string_view::npos) throw tooDeep(at);
        return Json::parse(text);
    }

private:
    static nlohmann::json::parse_error tooDeep(std::size_t at);
};

}  // namespace ougon
