// The game killed at random moments while it plays and saves: the save file always loads, and it
// holds the state of the last save that finished, the backup the one before (or the same, when
// the kill fell between the two steps of a save).
//
// The real program runs headless, where game time runs far ahead of the wall clock, so a save
// (every third second of play) comes every few milliseconds and a good share of the kills lands
// inside one (and most saves that fall due are superseded by newer ones before the writer gets to
// them). The test counts the saves each run finished by watching the data folder for the renames
// that complete them (inotify), and after each kill checks the files against that count.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "game/GameTestSupport.h"

#include "core/BigInt.h"

extern char** environ;

namespace ougon::test {
namespace {

constexpr int kKills = 240;
// Kills that must land inside a save; on a loaded machine fewer do, so the run goes on (up to
// three times as many kills) until enough have.
constexpr int kMinMidSaveKills = 5;
constexpr int kSaveInterval = 3;  // seconds of play between periodic saves

// Completed renames onto the save file and its backup, counted from the folder's inotify events.
class RenameWatch {
public:
    RenameWatch(const std::string& dir, std::string file) : file_(std::move(file)) {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0) inotify_add_watch(fd_, dir.c_str(), IN_MOVED_TO);
    }
    ~RenameWatch() {
        if (fd_ >= 0) close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    // Renames since the last call (call once the writer is dead: every event is queued by then).
    std::pair<int, int> drain() {
        int main = 0, backup = 0;
        alignas(inotify_event) char buf[64 * 1024];
        for (ssize_t n; (n = read(fd_, buf, sizeof buf)) > 0;) {
            for (char* p = buf; p < buf + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                const std::string name = e->len ? e->name : "";
                main += name == file_;
                backup += name == file_ + ".bak";
                p += sizeof(inotify_event) + e->len;
            }
        }
        return {main, backup};
    }

private:
    std::string file_;
    int fd_ = -1;
};

// One start of the game, killed with SIGKILL after `delay`.
void runAndKill(const std::vector<std::string>& args, std::chrono::microseconds delay) {
    std::vector<std::string> owned = args;
    std::vector<char*> argv;
    std::string exe = OUGON_GAME_PATH;
    argv.push_back(exe.data());
    for (auto& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0) << "cannot start " << exe;
    std::this_thread::sleep_for(delay);
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A run that ended on its own (it should be killed mid-play) means the script failed.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself, exit " << WEXITSTATUS(status);
}

// Identity of a leftover temporary file of `path`, any game's (inode and change time); nullopt
// when there is none.
std::optional<std::pair<ino_t, long>> leftover(const std::string& path) {
    const std::vector<std::string> temps = DurableFile::temps(path);
    struct stat st{};
    if (temps.empty() || stat(temps.front().c_str(), &st) != 0) return std::nullopt;
    return std::pair{st.st_ino, long(st.st_ctim.tv_sec) * 1'000'000'000L + st.st_ctim.tv_nsec};
}

struct SavedState {
    std::string bytes;
    int play_time = 0;
    BigInt gold;
};

// The file as the game would load it; a failure here is the fault this test looks for.
std::optional<SavedState> readSave(const std::string& path, std::string& problem) {
    if (!DurableFile::exists(path)) return std::nullopt;
    SavedState s;
    try {
        s.bytes = DurableFile::read(path);
        const SaveMap map = SaveFile::decode(s.bytes);
        s.play_time = std::stoi(map.at("play_time"));
        s.gold = BigInt::parse(map.at("gold")).value();
    } catch (const std::exception& e) {
        problem = path + ": " + e.what();
        return std::nullopt;
    }
    return s;
}

TEST(SaveCrashTest, KilledAtRandomMomentsTheSaveAlwaysLoadsWithTheLastOrThePreviousState) {
    TempDir dir;
    std::ofstream(dir.path() / "play.txt") << "wait-scene TITLE\ntap 375 700\nwait-scene GAME\nwait 1000000\n";
    const std::vector<std::string> args = {
        "--headless", "--script", (dir.path() / "play.txt").string(), "--data-dir", (dir.path() / "data").string(),
        "--scene", "GameScene", "--assets", OUGON_ASSETS_DIR, "--cloud-url", "http://127.0.0.1:9/"};
    std::filesystem::create_directories(dir.path() / "data");
    const std::string file = SaveData::DefaultFileName();
    const std::string main_path = (dir.path() / "data" / file).string();
    const std::string bak_path = main_path + ".bak";
    RenameWatch watch((dir.path() / "data").string(), file);
    ASSERT_TRUE(watch.ok());

    std::mt19937 rng(20240611);
    // From before the save is loaded to well into play (a start takes a few tens of ms).
    std::uniform_int_distribution<int> delay_us(5'000, 250'000);
    std::optional<SavedState> last;
    int saves = 0, mid_save_kills = 0;
    int kills = 0;
    for (int kill_no = 1; kill_no <= kKills || (mid_save_kills < kMinMidSaveKills && kill_no <= 3 * kKills);
         ++kill_no) {
        kills = kill_no;
        SCOPED_TRACE("kill " + std::to_string(kill_no));
        const auto main_tmp = leftover(main_path);
        const auto bak_tmp = leftover(bak_path);
        ASSERT_NO_FATAL_FAILURE(runAndKill(args, std::chrono::microseconds(delay_us(rng))));
        const auto [main_renames, backup_renames] = watch.drain();
        saves += main_renames;
        // A temporary file this run left behind: the kill fell inside a save.
        const auto main_tmp_now = leftover(main_path);
        const auto bak_tmp_now = leftover(bak_path);
        mid_save_kills += (main_tmp_now && main_tmp_now != main_tmp) || (bak_tmp_now && bak_tmp_now != bak_tmp);

        std::string problem;
        const std::optional<SavedState> now = readSave(main_path, problem);
        ASSERT_TRUE(problem.empty()) << problem;
        const std::optional<SavedState> bak = readSave(bak_path, problem);
        ASSERT_TRUE(problem.empty()) << problem;
        for (const auto& p : std::filesystem::directory_iterator(dir.path() / "data"))
            ASSERT_EQ(p.path().string().find(".broken"), std::string::npos) << "set aside: " << p.path();

        if (main_renames == 0) {
            // No save finished: the file is exactly the one this start loaded.
            ASSERT_EQ(now.has_value(), last.has_value());
            if (now) {
                ASSERT_EQ(now->bytes, last->bytes);
            }
            continue;
        }
        ASSERT_TRUE(now.has_value());
        // Play resumed from the loaded file and saved every third second; saves due while one was
        // being written were superseded by the next, so each finished save is at least one
        // interval newer than the one before it, and the file holds the last of them.
        const int resumed = last ? last->play_time : 0;
        ASSERT_EQ((now->play_time - resumed) % kSaveInterval, 0) << now->play_time;
        ASSERT_GE(now->play_time, resumed + kSaveInterval * main_renames);
        if (last) {
            ASSERT_GE(now->gold, last->gold);
        }
        // The backup is the previous finished save (with one save this run: the file this start
        // loaded), or this one when the kill came after the backup step of the next save.
        if (saves > 1) {
            ASSERT_TRUE(bak.has_value());
            if (bak->bytes != now->bytes) {
                if (main_renames == 1) {
                    ASSERT_TRUE(last.has_value());
                    ASSERT_EQ(bak->bytes, last->bytes) << "backup " << bak->play_time << ", loaded " << last->play_time;
                } else {
                    ASSERT_EQ((bak->play_time - resumed) % kSaveInterval, 0) << bak->play_time;
                    ASSERT_GE(bak->play_time, resumed + kSaveInterval * (main_renames - 1));
                    ASSERT_LT(bak->play_time, now->play_time);
                }
            }
        }
        last = now;
    }
    ASSERT_TRUE(last.has_value());
    std::cout << "[ crash    ] " << kills << " kills, " << saves << " saves finished, " << mid_save_kills
              << " kills inside a save, play time reached " << last->play_time << " s\n";
    // The kills must have hit saves, or the test proves little.
    EXPECT_GE(mid_save_kills, kMinMidSaveKills);
}

}  // namespace
}  // namespace ougon::test
