#pragma once
// The catalogue of every text the player reads: one row per TextId with a Japanese column (the
// default) and an English one, and the language shown. Scene files keep their labels' Japanese;
// the loader finds the row through it (ofSource). Texts with "{}" take values in order (format).

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "text/TextId.h"

namespace ougon {

enum class Language { Japanese, English };

class Texts {
public:
    static Language language();
    static void setLanguage(Language language);
    // The language's code in the save file ("ja", "en"), and back; nullopt for an unknown code.
    static std::string_view code(Language language);
    static std::optional<Language> fromCode(std::string_view code);

    // The text of `id` in the language shown (or in `language`).
    static const std::string& get(TextId id);
    static const std::string& get(TextId id, Language language);
    // The text of `id` with each "{}" replaced by the next of `values`.
    static std::string format(TextId id, std::initializer_list<std::string_view> values);
    // A scene label's words: the row whose Japanese is `source`, in `language`; `source` itself
    // when no row has it (numbers, placeholders).
    static std::string ofSource(std::string_view source, Language language);
    static std::string ofSource(std::string_view source) { return ofSource(source, Texts::language()); }
    // Whether some row's Japanese is `source`.
    static bool hasSource(std::string_view source);
};

}  // namespace ougon
