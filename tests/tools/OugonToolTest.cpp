/*
 * Runs the tool as a separate process through the shell and judges it by its exit code and its
 * printed text. The save tests build files with SaveFile in a temporary folder, hand their paths
 * to the tool, and read what it wrote back through SaveFile. The balance tests run the simulation
 * on an asset folder and look for fixed phrases, JSON fields or SVG tags in the result. Across
 * both groups 0 means done, 1 means the input or output was refused, and 2 means the command line
 * was wrong.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "data/SaveFile.h"
#include "support/TempDir.h"

namespace ougon {
namespace {

// An exit_code of -1 means popen failed or the shell did not end normally, so it cannot be
// mistaken for the tool's own 0, 1 or 2.
struct ToolRun {
    int exit_code;
    std::string out;  // standard output and standard error together
};

// The arguments go to a shell as they stand, so a caller must quote paths. The pipe is read to its
// end before pclose, since a child with much output would otherwise block on a full pipe.
ToolRun tool(const std::string& args) {
    const std::string command = std::string(OUGON_TOOL_PATH) + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {-1, {}};
    std::string out;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Single quotes keep spaces and shell signs literal; the path itself must hold no single quote.
std::string shellQuoted(const std::string& path) { return "'" + path + "'"; }

// Gives each test a fresh encoded save with three keys. dir is declared before save because the
// initialiser of save calls it.
class SaveTool : public ::testing::Test {
protected:
    void SetUp() override {
        SaveMap map;
        map["play_time"] = "42";
        map["gold"] = "1500";
        map["end_date"] = "-8586237700854775808";
        test::writeFile(save, SaveFile::encode(map));
    }
    test::TempDir dir;
    std::string save = dir.file("Co.Game.savedata.json");
};

TEST_F(SaveTool, DecodePrintsTheJsonText) {
    const ToolRun r = tool("save decode " + shellQuoted(save));
    EXPECT_EQ(r.exit_code, 0);
    // The keys come in the order SetUp inserted them, not sorted, and the output ends with one
    // newline.
    EXPECT_EQ(r.out, R"({"keys":["play_time","gold","end_date"],"values":["42","1500","-8586237700854775808"]})" "\n");
}

TEST_F(SaveTool, EncodeWritesWhatTheGameReads) {
    const std::string json = dir.file("edited.json");
    // Spaced-out JSON with non-ASCII text: the comparison below expects the compact form, so
    // encode must drop the layout and keep the UTF-8 bytes.
    test::writeFile(json, "{\n  \"keys\": [\"gold\", \"名前\"],\n  \"values\": [\"999\", \"黄金\"]\n}\n");
    const std::string out = dir.file("out.savedata.json");
    ASSERT_EQ(tool("save encode " + shellQuoted(json) + " " + shellQuoted(out)).exit_code, 0);
    const SaveMap map = SaveFile::decode(test::readFile(out));
    EXPECT_EQ(map.at("名前"), "黄金");
    EXPECT_EQ(SaveFile::decodeToPlaintext(test::readFile(out)), R"({"keys":["gold","名前"],"values":["999","黄金"]})");

    // A repeated key is refused. The target still holds the first result, so reading gold as 999
    // afterwards shows that a refused encode leaves an existing file untouched.
    test::writeFile(json, R"({"keys":["a","a"],"values":["1","2"]})");
    const ToolRun refused = tool("save encode " + shellQuoted(json) + " " + shellQuoted(out));
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_NE(refused.out.find("twice"), std::string::npos) << refused.out;
    EXPECT_EQ(SaveFile::decode(test::readFile(out)).at("gold"), "999");
}

TEST_F(SaveTool, ShowListsKeysAndValues) {
    const ToolRun r = tool("save show " + shellQuoted(save));
    EXPECT_EQ(r.exit_code, 0);
    // Values line up two spaces after the longest key: play_time has 9 letters and 2 spaces, gold
    // has 4 letters and 7 spaces, both 11 columns.
    EXPECT_NE(r.out.find("play_time  42\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("gold       1500\n"), std::string::npos) << r.out;
    // No stored value contains this text, so show has to work the date out from end_date.
    EXPECT_NE(r.out.find("2020-01-01"), std::string::npos) << r.out;
}

TEST_F(SaveTool, CheckTellsWhetherTheGameCanLoadIt) {
    const ToolRun good = tool("save check " + shellQuoted(save));
    EXPECT_EQ(good.exit_code, 0) << good.out;
    EXPECT_NE(good.out.find("OK"), std::string::npos);

    const std::string odd = dir.file("odd.json");
    // A well-formed save whose gold is not a number: this is a warning and still exits 0, unlike
    // the file below that cannot be decoded at all.
    test::writeFile(odd, SaveFile::encodePlaintext(R"({"keys":["gold"],"values":["lots"]})"));
    const ToolRun warned = tool("save check " + shellQuoted(odd));
    EXPECT_EQ(warned.exit_code, 0);
    EXPECT_NE(warned.out.find("warning: gold"), std::string::npos) << warned.out;

    test::writeFile(odd, "\xEF\xBB\xBFgarbage\n");
    const ToolRun bad = tool("save check " + shellQuoted(odd));
    EXPECT_EQ(bad.exit_code, 1);
    EXPECT_NE(bad.out.find("cannot load"), std::string::npos) << bad.out;

    const ToolRun missing = tool("save check " + shellQuoted(dir.file("nothing")));
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_NE(missing.out.find("nothing"), std::string::npos) << missing.out;

    // What the game refuses unread, the check refuses too (and a FIFO does not hang it).
    const std::string fifo = dir.file("fifo");
    // Opening a FIFO for reading waits for a writer, and none exists here, so the tool has to look
    // at the file type before it opens the path.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const ToolRun not_a_file = tool("save check " + shellQuoted(fifo));
    EXPECT_EQ(not_a_file.exit_code, 1);
    EXPECT_NE(not_a_file.out.find("not a regular file"), std::string::npos) << not_a_file.out;
}

TEST_F(SaveTool, WrongUsageShowsHowToCallIt) {
    // The cases are no command, a command without its action, an action without its file, an
    // unknown command, and encode without its output path.
    for (const char* args : {"", "save", "save decode", "load x", "save encode only-one"}) {
        const ToolRun r = tool(args);
        EXPECT_EQ(r.exit_code, 2) << args;
        EXPECT_NE(r.out.find("usage"), std::string::npos) << args;
    }
}

TEST(BalanceTool, TheShippedTablesLastWeeksForASteadyPlayer) {
    const ToolRun r = tool(std::string("balance --assets ") + shellQuoted(OUGON_ASSETS_DIR));
    ASSERT_EQ(r.exit_code, 0) << r.out;
    // This must match the wording in balanceText, which prints the line only when finished_day is
    // above 0; otherwise the search fails and the whole output is shown.
    const std::string marker = "everything at its top level on day ";
    const auto at = r.out.find(marker);
    ASSERT_NE(at, std::string::npos) << r.out;
    // stoi reads the leading digits and stops at the newline, so the rest of the output does no
    // harm.
    const int day = std::stoi(r.out.substr(at + marker.size()));
    EXPECT_GE(day, 21) << "an hour a day finishes the game in under three weeks";
    EXPECT_LE(day, 120) << "an hour a day does not finish the game in four months";
    EXPECT_NE(r.out.find("Base 15"), std::string::npos);
}

TEST(BalanceTool, JsonGivesEachStandardPlayersFirstPurchasesAndLongestWait) {
    const ToolRun r = tool(std::string("balance --standard --json --assets ") + shellQuoted(OUGON_ASSETS_DIR));
    ASSERT_EQ(r.exit_code, 0) << r.out;
    // tool() mixes standard error into the text, so even one stray diagnostic line would make this
    // parse throw.
    const auto json = nlohmann::json::parse(r.out);
    ASSERT_EQ(json.at("players").size(), 6u);
    for (const auto& p : json.at("players")) {
        SCOPED_TRACE(p.dump());
        for (const char* key : {"name", "minutes_per_day", "taps_per_second", "returns_per_day", "videos",
                                "first_bought", "all_bought_day", "longest_wait_minutes_after_day_7"}) {
            EXPECT_TRUE(p.contains(key)) << key;
        }
        // Day 1, minute 0: balanceJson divides the seconds by 60 and drops the rest, so a purchase
        // within the first 59 seconds of play also gives 0.
        EXPECT_EQ(p.at("first_bought").at("H1"), nlohmann::json::array({1, 0}));
        EXPECT_TRUE(p.at("all_bought_day").is_null() || p.at("all_bought_day").get<int>() >= 1);
    }
    // These two lines pin the order of the standard players, which the report also relies on when
    // it pairs neighbours by colour.
    EXPECT_EQ(json.at("players")[1].at("videos"), "none");
    EXPECT_EQ(json.at("players")[5].at("minutes_per_day"), 180);
}

TEST(BalanceTool, TheReportIsAPageOfPlots) {
    test::TempDir dir;
    const std::string page = dir.file("balance.html");
    const ToolRun r = tool("balance --standard --report " + shellQuoted(page) + " --assets " + shellQuoted(OUGON_ASSETS_DIR));
    ASSERT_EQ(r.exit_code, 0) << r.out;
    const std::string html = test::readFile(page);
    std::size_t plots = 0;
    // Counts opening tags, searching on from one character past the last hit so that the same tag
    // is not found twice.
    for (std::size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1)) ++plots;
    EXPECT_EQ(plots, 5u) << "gold per second, three kinds of first purchases, the waits";
    EXPECT_NE(html.find("regular without videos"), std::string::npos);
    EXPECT_NE(html.find("黄金の城"), std::string::npos);

    // The parent folder does not exist, so the page cannot be written; the tool must name the path
    // and not create the folder.
    const std::string nowhere = dir.file("missing/balance.html");
    const ToolRun refused = tool("balance --report " + shellQuoted(nowhere) + " --assets " + shellQuoted(OUGON_ASSETS_DIR));
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_NE(refused.out.find("missing/balance.html"), std::string::npos) << refused.out;
}

TEST(BalanceTool, UnknownVideoHabitsAndOptionsShowTheUsage) {
    // One unknown value, then two options that lack theirs.
    for (const char* args : {"balance --videos some", "balance --minutes", "balance --report"}) {
        const ToolRun r = tool(args);
        EXPECT_EQ(r.exit_code, 2) << args;
        EXPECT_NE(r.out.find("usage"), std::string::npos) << args;
    }
}

TEST(BalanceTool, ABrokenDataSetIsReported) {
    test::TempDir dir;
    // The folder is empty, so loading the tables fails and the message has to name the table
    // concerned.
    const ToolRun r = tool("balance --assets " + shellQuoted(dir.path().string()));
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.out.find("Msts/Human"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace ougon
