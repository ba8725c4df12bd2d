// The ougon program itself: the headless form's exit codes and dump file, and a windowed run
// (on SDL's offscreen video driver) that a SIGTERM ends through the normal quit path.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/AppTestSupport.h"
#include "screens/SaveFailureNotice.h"

// Spawns the real game binary as a child process and judges it from outside: by its exit code, the
// text on its stderr and the files it leaves in a temporary folder. A test writes a script or
// builds an argument list, starts a Program, may wait for a file or log line showing how far the
// game has got, may send SIGTERM, and reaps the child through wait(). The child gets this
// process's environment through environ at the moment of the spawn, so a variable must be set
// before the Program is constructed and may be put back straight after.
extern char** environ;

namespace ougon {
namespace {

// Owns one child process from the spawn to its reaping in wait() or the destructor, so a test that
// fails half way leaves no game running.
class Program {
public:
    Program(std::vector<std::string> args, const std::string& stderr_file) {
        std::vector<char*> argv;
        static std::string exe = OUGON_GAME_PATH;
        argv.push_back(exe.data());
        // argv holds raw pointers into the strings, so the arguments are moved into args_ first
        // and the pointers taken from there.
        for (auto& a : args_ = std::move(args)) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The file is emptied on opening, so a name reused for a second run holds that run's
        // messages alone.
        posix_spawn_file_actions_addopen(&actions, 2, stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Program() {
        // The test on pid_ matters: kill() with -1 would signal every process this user may
        // signal. After a reap the pid may belong to another process, which done_ protects.
        if (pid_ > 0 && !done_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return pid_ > 0; }
    // Needs a child that started and has not been reaped; the tests assert started() first.
    void signal(int sig) { kill(pid_, sig); }
    // The exit code, or -1 when it did not end in time (or died by a signal).
    int wait(std::chrono::seconds limit = std::chrono::seconds(60)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (std::chrono::steady_clock::now() < end) {
            // WNOHANG makes waitpid return 0 while the child still runs, so the loop can keep to
            // its limit.
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                done_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // done_ stays false here, so the destructor still kills and reaps the child.
        return -1;
    }

private:
    std::vector<std::string> args_;
    pid_t pid_ = -1;
    bool done_ = false;
};

// Whether `done` came true within `limit`.
bool waitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // limit of zero.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class ProgramTest : public ::testing::Test {
protected:
    // The order matters: element 5 is the scene name, which BadStartsExitWithTwo replaces.
    std::vector<std::string> base() {
        return {"--data-dir", dir.str(), "--assets", test::fixtureAssets(), "--scene", "PlainScene"};
    }
    // A headless run of the script `name` in the data folder that waits until it is stopped.
    std::vector<std::string> waitingRun(const std::string& name) {
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before a program reads it.
        std::ofstream(dir.file(name)) << "wait 1000000\n";
        auto args = base();
        for (const char* a : {"--headless", "--script"}) args.push_back(a);
        args.push_back(dir.file(name));
        return args;
    }
    // Runs a script to its end and returns the exit code. Each call overwrites script.txt and
    // stderr.txt, so a test must read the messages before the next call.
    int headless(const std::string& script) {
        std::ofstream(dir.file("script.txt")) << script;
        auto args = base();
        for (const char* a : {"--headless", "--size", "400x800", "--script"}) args.push_back(a);
        args.push_back(dir.file("script.txt"));
        Program p(args, dir.file("stderr.txt"));
        EXPECT_TRUE(p.started());
        return p.wait();
    }
    test::TempDir dir;
};

TEST_F(ProgramTest, HeadlessScriptWritesItsDump) {
    EXPECT_EQ(headless("wait 0.1\nclick Button\ndump " + dir.file("d.json") + "\n"), 0)
        << test::readFile(dir.file("stderr.txt"));
    const auto d = nlohmann::ordered_json::parse(test::readFile(dir.file("d.json")));
    EXPECT_EQ(d["scene"], "LOGO");
    ASSERT_EQ(d["nodes"].size(), 3u);
    EXPECT_EQ(d["nodes"][1]["path"], "Canvas/Button");
    // A 400 x 800 screen: the canvas fits its 750 x 1334 reference by height... or width.
    const double scale = std::min(400.0 / 750.0, 800.0 / 1334.0);
    // The smaller ratio wins: 400/750 is about 0.533 and 800/1334 about 0.600, so the button is
    // 300 * 0.533 = 160 wide and, centred on x = 200, starts at 200 - 80 = 120.
    EXPECT_NEAR(d["nodes"][1]["rect"][2].get<double>(), 300 * scale, 0.01);
    EXPECT_NEAR(d["nodes"][1]["rect"][0].get<double>(), 200 - 150 * scale, 0.01);
}

TEST_F(ProgramTest, FailedCommandNamesTheLineAndExitsNonZero) {
    EXPECT_EQ(headless("wait 0.1\nclick Nothing\nwait 1\n"), 1);
    EXPECT_NE(test::readFile(dir.file("stderr.txt")).find("line 2: click Nothing: no active node"), std::string::npos)
        << test::readFile(dir.file("stderr.txt"));
    EXPECT_EQ(headless("wait 0.1\nteleport\n"), 1);
    EXPECT_NE(test::readFile(dir.file("stderr.txt")).find("line 2: teleport: unknown command"), std::string::npos);
}

TEST_F(ProgramTest, BadStartsExitWithTwo) {
    Program usage({"--headless"}, dir.file("stderr.txt"));
    EXPECT_EQ(usage.wait(), 2);
    EXPECT_NE(test::readFile(dir.file("stderr.txt")).find("--headless needs --script FILE"), std::string::npos);

    // With /dev/null as an empty script the arguments are complete, so the unknown scene is what
    // ends this run.
    auto args = base();
    args[5] = "NoSuchScene";
    for (const char* a : {"--headless", "--script", "/dev/null"}) args.push_back(a);
    Program missing(args, dir.file("stderr.txt"));
    EXPECT_EQ(missing.wait(), 2);
    EXPECT_NE(test::readFile(dir.file("stderr.txt")).find("NoSuchScene"), std::string::npos);
}

TEST_F(ProgramTest, HeadlessRunStopsOnSigterm) {
    Program p(waitingRun("script.txt"), dir.file("stderr.txt"));
    ASSERT_TRUE(p.started());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    p.signal(SIGTERM);
    // The quit has saved: a signal ends the run as a closed window does.
    EXPECT_EQ(p.wait(std::chrono::seconds(20)), 0) << test::readFile(dir.file("stderr.txt"));
    EXPECT_NE(test::readFile(dir.file("stderr.txt")).find("終了シグナル (line 1: wait 1000000: terminated by a signal)"),
              std::string::npos)
        << test::readFile(dir.file("stderr.txt"));
}

TEST_F(ProgramTest, ASecondGameOnTheSameFolderSaysSoAndStartsNothing) {
    const auto args = waitingRun("long.txt");
    Program first(args, dir.file("first.txt"));
    ASSERT_TRUE(first.started());
    waitFor([&] { return std::filesystem::exists(dir.file("ougon.lock")); }, std::chrono::seconds(30));

    EXPECT_EQ(headless("dump " + dir.file("second.json") + "\n"), 3);
    EXPECT_NE(test::readFile(dir.file("stderr.txt")).find("黄金はすでに起動しています"), std::string::npos)
        << test::readFile(dir.file("stderr.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("second.json"))) << "the second game ran nothing";

    first.signal(SIGTERM);
    EXPECT_EQ(first.wait(std::chrono::seconds(20)), 0);
    EXPECT_EQ(headless("wait 0.1\n"), 0) << "the folder is free again";
}

// Where the lock cannot be taken (a folder in the lock file's place) two games do run on one
// folder: each writes its own temporary file, so neither one's saves fail for the other's.
TEST_F(ProgramTest, TwoGamesOnAFolderThatCannotBeLockedBothSave) {
    std::filesystem::create_directory(dir.file("ougon.lock"));
    // Saves every 3 s of play and at every trip to the background.
    std::string script = "wait-scene TITLE 30\ntap 375 700\nwait-scene GAME 30\n";
    for (int i = 0; i < 500; ++i) script += "background\nforeground\nwait 3\n";
    std::ofstream(dir.file("script.txt")) << script << "quit\n";
    std::vector<std::unique_ptr<Program>> games;
    for (const char* name : {"first.txt", "second.txt"}) {
        games.push_back(std::make_unique<Program>(
            std::vector<std::string>{"--data-dir", dir.str(), "--scene", "GameScene", "--cloud-url", "http://127.0.0.1:9/", "--headless",
                                     "--script", dir.file("script.txt")},
            dir.file(name)));
        ASSERT_TRUE(games.back()->started());
    }
    for (const char* name : {"first.txt", "second.txt"}) {
        const int code = games.front()->wait(std::chrono::seconds(120));
        games.erase(games.begin());
        EXPECT_EQ(code, 0) << name << ": " << test::readFile(dir.file(name));
        EXPECT_EQ(test::readFile(dir.file(name)).find("セーブできません"), std::string::npos) << test::readFile(dir.file(name));
    }
}

// Environment variables for the programs started while it lives.
class ScopedEnv {
public:
    // Old values are copied before setenv, which may invalidate the pointer from getenv. An empty
    // optional means the name was unset, as opposed to set but empty, and makes the destructor
    // unset it again.
    explicit ScopedEnv(std::vector<std::pair<std::string, std::string>> vars) {
        for (auto& [name, value] : vars) {
            const char* old = std::getenv(name.c_str());
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~ScopedEnv() {
        for (const auto& [name, old] : saved_) old ? setenv(name.c_str(), old->c_str(), 1) : unsetenv(name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The cloud server's name never resolves: every lookup stalls 20 s. However the game is ended,
// it ends within 3 s of being told, with the local save written.
TEST_F(ProgramTest, AStalledNameLookupDoesNotHoldTheQuit) {
    struct Case {
        const char* how;
        bool windowed;
        bool by_signal;
        int exit_code;
    };
    const Case cases[] = {
        {"the script's quit", false, false, 0},
        {"SIGTERM, headless", false, true, 0},
        {"SIGTERM, in a window", true, true, 0},
    };
    const ScopedEnv env({{"LD_PRELOAD", OUGON_FAULT_SHIM_PATH},
                         {"OUGON_FAULT_LOOKUP_STALL", "20"},
                         // The shim comes before the sanitizer's runtime; the window's GL driver leaks at exit.
                         {"ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        test::TempDir data;
        const std::string ready = data.str() + "/ready.json";
        std::vector<std::string> args = {"--data-dir", data.str(), "--scene", "GameScene", "--cloud-url", "https://db.stall.test"};
        if (c.windowed) {
            for (const char* a : {"--frame-log", "frames.log"}) args.push_back(a);
            args.back() = data.str() + "/frames.log";
        } else {
            std::ofstream(data.str() + "/script.txt")
                << "wait-scene TITLE 60\ntap 375 700\nwait-scene GAME 30\nwait 1\ndump " << ready << "\n"
                << (c.by_signal ? "wait 1000000\n" : "quit\n");
            for (const char* a : {"--headless", "--script"}) args.push_back(a);
            args.push_back(data.str() + "/script.txt");
        }
        Program game(args, data.str() + "/stderr.txt");
        ASSERT_TRUE(game.started());
        const bool up = waitFor(
            [&] {
                if (!c.windowed) return std::filesystem::exists(ready);
                const std::string log = test::readFile(data.str() + "/frames.log");
                return log.find(" TITLE ") != std::string::npos;  // time, CPU time, state, texts
            },
            std::chrono::seconds(60));
        ASSERT_TRUE(up) << test::readFile(data.str() + "/stderr.txt");
        const auto told = std::chrono::steady_clock::now();
        if (c.by_signal) game.signal(SIGTERM);
        EXPECT_EQ(game.wait(std::chrono::seconds(30)), c.exit_code) << test::readFile(data.str() + "/stderr.txt");
        EXPECT_LT(std::chrono::steady_clock::now() - told, std::chrono::seconds(3));
        bool saved = false;
        for (const auto& e : std::filesystem::directory_iterator(data.str()))
            saved = saved || e.path().filename().string().ends_with(".savedata.json");
        EXPECT_TRUE(saved);
    }
}

// The real game ended at each of its screens, by the script's quit, a signal or the window's close:
// each way out ends with code 0 (under the sanitizers: with no report), the backup's worker
// joined before the program's end. The logo, a notice and the opening come before the game's loop.
TEST_F(ProgramTest, EveryScreenEndsCleanlyByEveryWayOut) {
    struct Case {
        const char* screen;
        const char* scene;
        bool unreadable_save;
        const char* script;  // "": in a window, ended by SIGTERM once it is up
        bool by_signal;
    };
    const Case cases[] = {
        {"the logo, quit", "LogoScene", false, "wait 0.5\nquit\n", false},
        {"a notice, quit", "LogoScene", true, "wait 5\nquit\n", false},
        {"a notice, SIGTERM", "LogoScene", true, "wait 5\ndump ready\nwait 1000000\n", true},
        {"the opening, quit", "LogoScene", false, "wait 5\nquit\n", false},
        {"the title, quit", "GameScene", false, "wait-scene TITLE 30\nquit\n", false},
        {"play, SIGTERM", "GameScene", false, "wait-scene TITLE 30\ntap 375 700\nwait-scene GAME 30\ndump ready\nwait 1000000\n", true},
        {"the logo in a window, SIGTERM", "LogoScene", false, "", true},
    };
    // The window's GL driver leaks at exit; that is not ours to report.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const ScopedEnv env(std::vector<std::pair<std::string, std::string>>{
        {"ASAN_OPTIONS", (asan ? std::string(asan) + ":" : std::string()) + "detect_leaks=0"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        test::TempDir data;
        if (c.unreadable_save) std::ofstream(data.file("Ougon.Ougon.savedata.json")) << "no save";
        // A configured database starts the backup's worker at the logo; nothing listens there.
        std::vector<std::string> args = {"--data-dir", data.str(), "--scene", c.scene, "--cloud-url", "http://127.0.0.1:9"};
        const bool windowed = std::string_view(c.script).empty();
        if (!windowed) {
            std::string script = c.script;
            if (const auto at = script.find("dump ready"); at != std::string::npos) script.replace(at + 5, 5, data.file("ready"));
            std::ofstream(data.file("script.txt")) << script;
            for (const char* a : {"--headless", "--script"}) args.push_back(a);
            args.push_back(data.file("script.txt"));
        }
        Program game(args, data.file("stderr.txt"));
        ASSERT_TRUE(game.started());
        if (c.by_signal) {
            ASSERT_TRUE(waitFor(
                [&] {
                    return windowed ? test::readFile(data.file("stderr.txt")).find("ウィンドウ") != std::string::npos
                                    : std::filesystem::exists(data.file("ready"));
                },
                std::chrono::seconds(60)))
                << test::readFile(data.file("stderr.txt"));
            game.signal(SIGTERM);
        }
        EXPECT_EQ(game.wait(std::chrono::seconds(60)), 0) << test::readFile(data.file("stderr.txt"));
        EXPECT_EQ(test::readFile(data.file("stderr.txt")).find("Sanitizer"), std::string::npos)
            << test::readFile(data.file("stderr.txt"));
    }
}

// libcurl is opened when the backup first needs it. A system whose libcurl cannot be opened (here
// an empty file found first under its name) plays on and saves locally; the backup says why and
// fails as against a dead server.
TEST_F(ProgramTest, WithoutLibcurlTheGamePlaysAndSavesLocally) {
    test::TempDir libs;
    std::ofstream(libs.file("libcurl.so.4")).flush();
    const char* paths = std::getenv("LD_LIBRARY_PATH");
    const ScopedEnv env({{"LD_LIBRARY_PATH", libs.str() + (paths && *paths ? std::string(":") + paths : "")}});
    std::ofstream(dir.file("script.txt")) << "wait-scene TITLE 60\ntap 375 700\nwait-scene GAME 30\nwait 1\n"
                                          << "background\nforeground\nwait 0.2\nquit\n";
    Program game({"--data-dir", dir.str(), "--scene", "GameScene", "--cloud-url", "http://127.0.0.1:9/", "--headless",
                  "--script", dir.file("script.txt")},
                 dir.file("stderr.txt"));
    ASSERT_TRUE(game.started());
    EXPECT_EQ(game.wait(std::chrono::seconds(120)), 0) << test::readFile(dir.file("stderr.txt"));
    const std::string log = test::readFile(dir.file("stderr.txt"));
    EXPECT_NE(log.find("通信ライブラリを読み込めない"), std::string::npos) << log;
    EXPECT_NE(log.find("UnavailableMissing"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(dir.file("Ougon.Ougon.savedata.json")));
}

// Every save fails (the disk is full, or failing): the player is told why on screen, and the run
// does not end as a success. The save tried again at exit encrypts after everything else has
// gone, with a backup address or without.
TEST_F(ProgramTest, AGameWhoseSavesFailShowsWhyAndEndsNonZero) {
    const struct {
        const char* fault;
        const char* notice;
        bool backup;
    } cases[] = {{"ENOSPC", "セーブできません（空き容量が足りません）", true},
                 {"EIO", "セーブできません（ディスクの読み書きに失敗しました）", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const ScopedEnv env({{"LD_PRELOAD", OUGON_FAULT_SHIM_PATH},
                             {"OUGON_FAULT_FSYNC", c.fault},
                             {"ASAN_OPTIONS", "verify_asan_link_order=0"}});
        test::TempDir data;
        const std::string dump = data.str() + "/dump.json";
        // Going to the background saves at once.
        std::ofstream(data.str() + "/script.txt") << "wait-scene TITLE 60\ntap 375 700\nwait-scene GAME 30\nwait 1\n"
                                                  << "background\nforeground\nwait 0.2\ndump " << dump << "\nquit\n";
        std::vector<std::string> args = {"--data-dir", data.str(), "--scene", "GameScene", "--headless", "--script",
                                         data.str() + "/script.txt"};
        if (c.backup) args.insert(args.end(), {"--cloud-url", "http://127.0.0.1:9/"});
        Program game(args, data.str() + "/stderr.txt");
        ASSERT_TRUE(game.started());
        EXPECT_EQ(game.wait(), 4);
        const std::string err = test::readFile(data.str() + "/stderr.txt");
        EXPECT_NE(err.find(std::string("ougon: ") + c.notice), std::string::npos) << err;
        std::string shown;
        const nlohmann::json screen = nlohmann::json::parse(test::readFile(dump));
        for (const auto& n : screen["nodes"])
            if (n["path"].get<std::string>().ends_with(std::string(SaveFailureNotice::NODE_NAME) + "/Message") && n["active"].get<bool>())
                shown = n["text"];
        EXPECT_EQ(shown, c.notice);
    }
}

TEST_F(ProgramTest, WindowedRunQuitsOnSigterm) {
    // The GL driver that SDL's offscreen video loads leaks at exit; that is not ours to report.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const bool had_options = asan != nullptr;
    const std::string saved = asan ? asan : "";
    // Adds to options already present: "a=1" becomes "a=1:detect_leaks=0". The child has its copy
    // once the Program is constructed, so the old state is restored right after that.
    setenv("ASAN_OPTIONS", (saved.empty() ? "detect_leaks=0" : saved + ":detect_leaks=0").c_str(), 1);
    Program p(base(), dir.file("stderr.txt"));
    if (had_options)
        setenv("ASAN_OPTIONS", saved.c_str(), 1);
    else
        unsetenv("ASAN_OPTIONS");
    ASSERT_TRUE(p.started());
    // Wait until the loop runs.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // At the deadline the loop gives up and the signal is sent anyway, leaving the checks below to
    // report the failure.
    while (test::readFile(dir.file("stderr.txt")).find("ウィンドウ") == std::string::npos &&
           std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    p.signal(SIGTERM);
    EXPECT_EQ(p.wait(std::chrono::seconds(20)), 0) << test::readFile(dir.file("stderr.txt"));
    EXPECT_NE(test::readFile(dir.file("stderr.txt")).find("終了"), std::string::npos);
}

}  // namespace
}  // namespace ougon
