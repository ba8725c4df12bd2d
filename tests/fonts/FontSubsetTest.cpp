// The game's fonts are cut down to the characters the game can show; a character left out would
// be drawn in the full fonts on the desktop and as a blank box in the browser. The texts are gathered here on their own, from what the
// game shows: string literals of the code, every field of the master tables, every string of the
// scenes and templates, and the readable gold numbers with all their suffixes. (A character the
// full font lacks, such as some in the line-breaking rules, cannot be kept and is not asked for.)
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/BigInt.h"
#include "core/Common.h"

namespace ougon {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Code points of UTF-8 text, each with where it was seen first.
void addText(std::string_view text, const std::string& where, std::map<char32_t, std::string>& out) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? c : c & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
        i += length;
        if (cp >= 0x20 && cp != 0x7F) out.emplace(cp, where);
    }
}

// The contents of the string literals of a C++ file (escapes left as they are written).
void addLiterals(const fs::path& file, std::map<char32_t, std::string>& out) {
    const std::string code = readFile(file);
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code.compare(i, 2, "//") == 0) {
            i = code.find('\n', i);
            if (i == std::string::npos) return;
        } else if (code[i] == '\'') {
            i = code.find('\'', i + (code[i + 1] == '\\' ? 3 : 2));  // a character literal
        } else if (code[i] == '"') {
            std::size_t end = i + 1;
            while (end < code.size() && code[end] != '"') end += code[end] == '\\' ? 2 : 1;
            addText(std::string_view(code).substr(i + 1, end - i - 1), file.filename().string(), out);
            i = end;
        }
        if (i == std::string::npos) return;
    }
}

void addJsonStrings(const nlohmann::json& j, const std::string& where, std::map<char32_t, std::string>& out) {
    if (j.is_string()) addText(j.get<std::string>(), where, out);
    for (const auto& element : j) {
        if (j.is_structured()) addJsonStrings(element, where, out);
    }
}

std::map<char32_t, std::string> charactersTheGameShows() {
    std::map<char32_t, std::string> out;
    const fs::path root = OUGON_SOURCE_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        const auto ext = entry.path().extension();
        if (ext == ".cpp" || ext == ".h") addLiterals(entry.path(), out);
    }
    for (const auto& entry : fs::directory_iterator(root / "assets/Msts"))
        addText(readFile(entry.path()), entry.path().filename().string(), out);
    for (const char* folder : {"assets/Scenes", "assets/Prefabs"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            addJsonStrings(nlohmann::json::parse(readFile(entry.path())), entry.path().filename().string(), out);
        }
    }
    BigInt gold = 1;
    for (int digits = 1; digits <= 400; ++digits) {
        addText(Common::getReadableString(gold * 7), "getReadableString", out);
        gold *= 10;
    }
    return out;
}

std::string utf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xF0 | (cp >> 18));
        s += char(0x80 | ((cp >> 12) & 0x3F));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
    return s;
}

TEST(FontSubset, HoldsEveryCharacterTheGameCanShow) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    const std::map<char32_t, std::string> shown = charactersTheGameShows();
    ASSERT_GT(shown.size(), 300u);  // the gathering found the Japanese texts
    for (const char* weight : {"Bold", "Medium"}) {
        const std::string name = std::string("/Mplus1-") + weight + ".otf";
        const std::string file = OUGON_SUBSET_FONT_DIR + name;
        TTF_Font* font = TTF_OpenFont(file.c_str(), 16);
        TTF_Font* full = TTF_OpenFont((OUGON_MPLUS_FONT_DIR + name).c_str(), 16);
        ASSERT_NE(font, nullptr) << file << ": " << TTF_GetError();
        ASSERT_NE(full, nullptr) << TTF_GetError();
        std::string missing;
        int kept = 0;
        for (const auto& [cp, where] : shown) {
            if (!TTF_GlyphIsProvided32(full, cp)) continue;
            ++kept;
            if (!TTF_GlyphIsProvided32(font, cp)) missing += " " + utf8(cp) + " (" + where + ")";
        }
        EXPECT_EQ(missing, "") << weight << " lacks";
        EXPECT_GT(kept, 300);
        EXPECT_LT(fs::file_size(file), 400'000u) << "not cut down";
        TTF_CloseFont(full);
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

}  // namespace
}  // namespace ougon
