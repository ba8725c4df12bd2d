// The command line and the headless script: what is accepted, and a clear error for the rest.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/FrameClock.h"
#include "app/Script.h"

namespace ougon {
namespace {

// Parses three command lines: a windowed one, a headless one with most of its options, and the
// shortest headless one. Values that were given and defaults that were left alone are both
// checked, so a changed default fails here too.
TEST(CommandLine, AcceptsTheDocumentedForms) {
    const Options w = parseCommandLine({"--data-dir", "d", "--dev", "--seed", "42", "--font", "f.otf",
                                        "--cloud-url", "http://127.0.0.1:9/", "--ads", "skip",
                                        "--ad-seconds", "0.5"});
    EXPECT_FALSE(w.headless);
    EXPECT_EQ(w.data_dir, "d");
    EXPECT_TRUE(w.dev);
    EXPECT_EQ(w.seed, 42u);
    EXPECT_EQ(w.font, "f.otf");
    EXPECT_EQ(w.cloud_url, "http://127.0.0.1:9/");
    EXPECT_EQ(w.ads, "skip");
    EXPECT_DOUBLE_EQ(w.ad_seconds, 0.5);
    // Neither the scene nor the frame log was named above, so these two are defaults.
    EXPECT_EQ(w.scene, "LogoScene");
    EXPECT_EQ(w.frame_log, "");

    const Options h = parseCommandLine({"--headless", "--size", "400x800", "--fixed-dt", "2.5", "--script", "s.txt",
                                        "--draw", "--frame-log", "frames.txt", "--safe-area", "0,132,4,102"});
    // The insets are compared in the order in which the option lists them.
    EXPECT_EQ(h.safe_area, (SafeInsets{0.f, 132.f, 4.f, 102.f}));
    EXPECT_TRUE(h.headless);
    EXPECT_TRUE(h.draw);
    EXPECT_EQ(h.frame_log, "frames.txt");
    EXPECT_EQ(h.width, 400);
    EXPECT_EQ(h.height, 800);
    EXPECT_DOUBLE_EQ(h.fixed_dt, 2.5) << "long frames reach the game";
    EXPECT_EQ(h.script, "s.txt");

    // A script is all that a headless run must be given; size, frame time and ads then come from
    // the defaults.
    const Options d = parseCommandLine({"--headless", "--script", "s"});
    EXPECT_EQ(d.width, 750);
    EXPECT_EQ(d.height, 1334);
    EXPECT_DOUBLE_EQ(d.fixed_dt, 1.0 / 60.0);
    EXPECT_EQ(d.ads, "finish");

    EXPECT_TRUE(parseCommandLine({"--version"}).version);
    EXPECT_FALSE(d.version);
}

// Each entry must be refused on its own. Entries that test a headless option's value also name a
// script, so that a missing script cannot be the reason for the refusal. The insets 0,700,0,700
// are measured against the default height: 700 + 700 = 1400 is more than 1334.
TEST(CommandLine, RejectsWhatItCannotUse) {
    const std::vector<std::vector<std::string>> bad = {
        {"--headless"},                                      // no script
        {"--script", "s"},                                   // headless only
        {"--size", "10x10"},                                 // headless only
        {"--headless", "--script", "s", "--size", "750"},    // not WxH
        {"--headless", "--script", "s", "--size", "0x10"},
        {"--headless", "--script", "s", "--size", "axb"},
        {"--headless", "--script", "s", "--fixed-dt", "0"},
        {"--headless", "--script", "s", "--fixed-dt", "4"},  // above the frame limit
        {"--headless", "--script", "s", "--fixed-dt", "nan"},
        {"--ads", "maybe"},
        {"--ad-seconds", "-1"},
        {"--seed", "-3"},
        {"--seed"},                                          // value missing
        {"--data-dir", ""},
        {"--draw"},                                          // headless only
        {"--safe-area", "0,0,0,0"},                          // headless only
        {"--headless", "--script", "s", "--safe-area", "0,132,0"},
        {"--headless", "--script", "s", "--safe-area", "0,-1,0,0"},
        {"--headless", "--script", "s", "--safe-area", "0,700,0,700"},  // nothing left of 1334
        {"--frame-log", ""},
        {"--bogus"},
    };
    for (const auto& args : bad) {
        // The joined arguments tell which entry was accepted when the expectation fails.
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_THROW(parseCommandLine(args), UsageError) << joined;
    }
}

// The script mixes in what must not yield a command: a comment line, a comment after a command and
// an empty line. It also has one CRLF line ending and a last line without a newline. Its 17 lines
// give 15 commands.
TEST(Script, ParsesEveryCommand) {
    const auto cmds = parseScript(
        "# a comment\n"
        "wait 1.5\n"
        "wait-scene TITLE\n"
        "wait-scene GAME 5   # until play\n"
        "press 10 20\nmove 11.5 20\nrelease 12 20\ntap 1 2\n"
        "click Canvas/Menu Panel/Gold\n"
        "\n"
        "background\r\nforeground\n"
        "clock +3600\nclock -60\n"
        "screenshot out dir/shot.png\n"
        "dump state.json\n"
        "quit");
    using K = ScriptCommand::Kind;
    const std::vector<K> kinds = {K::Wait, K::WaitScene, K::WaitScene, K::Press, K::Move, K::Release, K::Tap,
                                  K::Click, K::Background, K::Foreground, K::Clock, K::Clock,
                                  K::Screenshot, K::Dump, K::Quit};
    // Fatal on purpose, because the loop and the checks after it index into the commands.
    ASSERT_EQ(cmds.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(cmds[i].kind, kinds[i]) << cmds[i].source;
    EXPECT_DOUBLE_EQ(cmds[0].a, 1.5);
    EXPECT_EQ(cmds[0].line, 2);
    // This wait-scene gave no time, so it gets the default one.
    EXPECT_DOUBLE_EQ(cmds[1].a, DEFAULT_WAIT_SCENE_SECONDS);
    EXPECT_EQ(cmds[2].text, "GAME");
    // The trailing comment is cut off before the number is read.
    EXPECT_DOUBLE_EQ(cmds[2].a, 5.0);
    EXPECT_DOUBLE_EQ(cmds[4].a, 11.5);
    EXPECT_EQ(cmds[7].text, "Canvas/Menu Panel/Gold") << "paths and files run to the end of the line";
    EXPECT_DOUBLE_EQ(cmds[10].a, 3600.0);
    EXPECT_DOUBLE_EQ(cmds[11].a, -60.0);
    EXPECT_EQ(cmds[12].text, "out dir/shot.png");
}

// Each bad line comes second, after a valid one, so the error must carry the line's real position.
// The lines cover an unknown command, missing and surplus arguments, and numbers that are negative
// or no numbers.
TEST(Script, ErrorsNameTheLine) {
    const char* bad[] = {"jump 3", "wait", "wait -1", "wait soon", "press 1", "tap 1 2 3",
                         "click", "dump", "clock", "quit now", "wait-scene", "wait-scene A 1 2"};
    for (const char* line : bad) {
        const std::string script = std::string("wait 1\n") + line + "\n";
        try {
            parseScript(script);
            // Not fatal, so the remaining lines are still tried.
            ADD_FAILURE() << "accepted: " << line;
        } catch (const ScriptError& e) {
            // rfind from position 0 tests for a prefix: the message must start with the line
            // number and the offending text, while the wording of the reason stays free.
            EXPECT_EQ(std::string(e.what()).rfind(std::string("line 2: ") + line + ": ", 0), 0u) << e.what();
        }
    }
}

// The clock reads `now` through the lambda, so the test moves time by hand and each tick returns
// what was added since the last reading.
TEST(FrameClock, LongFramesUpToTheLimitAndNoTimeAcrossAReset) {
    double now = 100.0;
    FrameClock clock([&] { return now; });
    now += 1.0 / 60.0;
    EXPECT_NEAR(clock.tick(), 1.0 / 60.0, 1e-12);
    now += 2.5;
    EXPECT_DOUBLE_EQ(clock.tick(), 2.5) << "a long frame is seen whole";
    now += 3600.0;
    EXPECT_DOUBLE_EQ(clock.tick(), FrameClock::MAX_FRAME_SECONDS) << "a stall is cut";
    now += 500.0;  // in the background
    // Reset makes the present the new starting point: the 500 seconds before it are dropped and
    // the next tick sees only 0.01.
    clock.reset();
    now += 0.01;
    EXPECT_NEAR(clock.tick(), 0.01, 1e-9) << "the time away is not a frame";
    // The reading is now one second behind the last one; the tick must give 0, not -1.
    now -= 1.0;  // a clock that went back
    EXPECT_DOUBLE_EQ(clock.tick(), 0.0);
}

}  // namespace
}  // namespace ougon
