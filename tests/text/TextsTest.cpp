// The catalogue: both columns of every row usable, the scene files' labels all in it, and the
// lookups by id, by source text and with values.
#include "text/Texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace ougon {
namespace {

namespace fs = std::filesystem;

int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

struct LanguageGuard {
    Language before = Texts::language();
    ~LanguageGuard() { Texts::setLanguage(before); }
};

TEST(Texts, EveryRowHasBothColumnsWithTheSameValuesAndMarkupAndItsOwnJapanese) {
    std::set<std::string> japanese;
    for (int i = 0; i < static_cast<int>(TextId::Count); ++i) {
        const auto id = static_cast<TextId>(i);
        const std::string& ja = Texts::get(id, Language::Japanese);
        const std::string& en = Texts::get(id, Language::English);
        SCOPED_TRACE(ja);
        EXPECT_FALSE(ja.empty());
        EXPECT_FALSE(en.empty());
        for (const char* part : {"{}", "<color=", "</color>"}) EXPECT_EQ(occurrences(ja, part), occurrences(en, part)) << part;
        EXPECT_TRUE(japanese.insert(ja).second) << "two rows share their Japanese, so a scene label could not tell them apart";
    }
}

TEST(Texts, TheLanguageShownChoosesTheColumn) {
    LanguageGuard guard;
    Texts::setLanguage(Language::Japanese);
    EXPECT_EQ(Texts::get(TextId::MenuShop), "ショップ");
    EXPECT_EQ(Texts::ofSource("ショップ"), "ショップ");
    Texts::setLanguage(Language::English);
    EXPECT_EQ(Texts::get(TextId::MenuShop), "Shop");
    EXPECT_EQ(Texts::ofSource("ショップ"), "Shop");
    // Not in the catalogue: numbers and placeholders stay as the scene wrote them.
    EXPECT_EQ(Texts::ofSource("+0"), "+0");
    EXPECT_EQ(Texts::ofSource(""), "");
}

TEST(Texts, FormatPutsTheValuesInOrderAndLeavesExtraPlaceholders) {
    LanguageGuard guard;
    Texts::setLanguage(Language::Japanese);
    EXPECT_EQ(Texts::format(TextId::ShopNeedsLevel, {"テント", "50"}), "[条件]テントをLv50にする");
    EXPECT_EQ(Texts::format(TextId::MissionProgress, {"ゴールド", "3", "10"}), "ゴールド(3/10)");
    EXPECT_EQ(Texts::format(TextId::MissionProgress, {"ゴールド"}), "ゴールド({}/{})");
    // A value that looks like a placeholder is not filled in turn.
    EXPECT_EQ(Texts::format(TextId::MissionReward, {"{}"}), "[報酬]+{}");
}

// Every label text of the scene files that holds a word is a row's Japanese, so it has its English.
void collectLabels(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        if (j.contains("label") && j["label"].is_object() && j["label"].contains("text"))
            out.insert(j["label"]["text"].get<std::string>());
        for (const auto& [key, value] : j.items()) collectLabels(value, out);
    } else if (j.is_array()) {
        for (const auto& value : j) collectLabels(value, out);
    }
}

bool hasWord(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0x80 || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return false;
}

TEST(Texts, EverySceneLabelWithWordsIsInTheCatalogue) {
    std::set<std::string> labels;
    for (const char* folder : {"Scenes", "Prefabs"})
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(OUGON_ASSETS_DIR) / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            collectLabels(nlohmann::json::parse(in), labels);
        }
    ASSERT_GT(labels.size(), 20u);
    for (const std::string& text : labels) {
        if (hasWord(text)) {
            EXPECT_TRUE(Texts::hasSource(text)) << text;
        }
    }
}

}  // namespace
}  // namespace ougon
