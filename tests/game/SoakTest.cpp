// A day of play without a window: the auto-tap skill used whenever it is ready (the double-gold
// skill too), every chest taken and its video watched, the lists opened and closed, taps on the
// field, and the screen drawn at every step. Memory at the end of the day is what it was in the first hour, and the number of nodes
// and of running tweens stays bounded.
//
// CI plays OUGON_SOAK_HOURS (default 6) hours of game time; bench/run --soak plays the full 24
// (about a minute on a desktop). The figures go to standard output, and to the file
// OUGON_SOAK_REPORT names.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "game/EditedSaveSupport.h"

#include "data/UserData.h"
#include "platform/SceneManager.h"
#include "platform/Tween.h"

namespace ougon::test {
namespace {

constexpr double kHour = 3600.0;
constexpr double kStepSeconds = 20.0;  // how often the player looks for something to do
constexpr double kAdSeconds = 1.0;
// The screen is drawn at every step, small (the renderer keeps a label's text for 120 drawings
// after its last one: drawing often makes that the short while it is in a window).
constexpr int kScreenWidth = 150, kScreenHeight = 267;

double soakHours() {
    const char* text = std::getenv("OUGON_SOAK_HOURS");
    const double hours = text ? std::atof(text) : 6.0;
    return hours >= 2.0 ? hours : 2.0;  // a first and a last hour to compare
}

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

size_t nodeCount() {
    SceneManager& s = SceneManager::instance();
    size_t n = s.active() ? s.active()->allNodes().size() : 0;
    const std::function<size_t(const Node&)> below = [&](const Node& node) {
        size_t k = node.childCount();
        for (const auto& c : node.children()) k += below(*c);
        return k;
    };
    return n + below(s.overlay());
}

struct HourFigures {
    long peak_rss = 0;
    size_t peak_heap = 0;  // bytes in use by malloc
    size_t peak_nodes = 0, peak_tweens = 0;
    int chests = 0, auto_taps_used = 0, lists_opened = 0;
};

class SoakTest : public EditedSaveTest {
protected:
    bool active(const std::string& path) {
        Node* n = SceneManager::instance().active()->findPath(path);
        return n && n->activeInHierarchy();
    }
    bool usable(const std::string& path) {
        Node* n = SceneManager::instance().active()->findPath(path);
        return n && n->activeInHierarchy() && n->button && n->button->interactable;
    }

    // One look for something to do, as a player who keeps the game going would.
    void playAStep(HourFigures& h, int step) {
        if (GameData::scene != SCENE::GAME) return;
        const std::string skills = onCanvas(Const::CANVAS_MENUBUTTON_PATH) + "/";
        for (const char* skill : {"Skill1", "Skill2"}) {
            if (!usable(skills + skill)) continue;
            run(std::string("click MenuButton/") + skill);
            h.auto_taps_used += skill == std::string("Skill1");
        }
        Node* chest = node("TreasureManager").childCount() ? node("TreasureManager").child(0) : nullptr;
        if (chest && !chest->destroyed()) {
            run("click TreasureManager/Treasure\nclick DialogTreasure/ButtonYes\nwait " + std::to_string(kAdSeconds + 0.2));
            if (active("Canvas/Dialogs/DialogNormal")) run("click DialogNormal/ButtonNo");
            ++h.chests;
        }
        if (step % 6 == 0 && GameData::scene == SCENE::GAME) {
            // The shop, the missions and the options in turn, each opened, looked at, closed.
            const char* lists[][2] = {{"Menu1", "MenuList"}, {"Menu2", "MissionList"}, {"Menu3", "Option"}};
            const auto& l = lists[(step / 6) % 3];
            run(std::string("click MenuButton/") + l[0] + "\nwait 2");
            const std::string close = onCanvas(Const::CANVAS_MENUPANEL_PATH) + "/" + l[1] + "/TabButton/MenuClose";
            if (GameData::scene == SCENE::MENU && SceneManager::instance().active()->findPath(close))
                run(std::string("click ") + l[1] + "/TabButton/MenuClose");
            run("wait 1");
            ++h.lists_opened;
        }
        if (GameData::scene == SCENE::GAME) run(tapAt(300, 800) + tapAt(420, 760));
        run("screenshot " + (dir.path() / "soak.png").string());
    }
    // A tap at a point of the 750 x 1334 canvas.
    static std::string tapAt(int x, int y) {
        return "tap " + std::to_string(x * kScreenWidth / 750) + " " + std::to_string(y * kScreenHeight / 1334) + "\n";
    }
};

TEST_F(SoakTest, ADayOfPlayKeepsMemoryNodesAndTweensWhereTheFirstHourHadThem) {
    prepareSave([](SaveMap& m) {
        allFacilities(m, R"("lv":50)");
        m["gold"] = "1" + std::string(60, '0');
    });
    SaveData::SetDurable(false);  // thousands of saves: the disk's flushes are not what is measured
    Options o = options("LogoScene");
    o.ad_seconds = kAdSeconds;
    o.width = kScreenWidth;
    o.height = kScreenHeight;
    start(o);
    run("wait-scene TITLE 60\n" + tapAt(375, 700) + "wait-scene GAME 10");

    const double hours = soakHours();
    std::vector<HourFigures> figures(static_cast<size_t>(hours));
    double played = 0;
    for (int step = 0; played < hours * kHour; ++step) {
        HourFigures& h = figures[std::min(figures.size() - 1, static_cast<size_t>(played / kHour))];
        const double before = runner->gameTime();
        playAStep(h, step);
        if (HasFatalFailure()) return;
        const double rest = kStepSeconds - (runner->gameTime() - before);
        if (rest > 0) seconds(rest);
        played += runner->gameTime() - before;
        h.peak_rss = std::max(h.peak_rss, residentBytes());
        h.peak_heap = std::max(h.peak_heap, mallinfo2().uordblks);
        h.peak_nodes = std::max(h.peak_nodes, nodeCount());
        h.peak_tweens = std::max(h.peak_tweens, TweenManager::instance().count());
    }
    SaveData::SetDurable(true);

    std::ostringstream report;
    report << "hour  peak RSS MB  peak heap MB  nodes  tweens  auto-taps  chests  lists\n";
    for (size_t i = 0; i < figures.size(); ++i) {
        const HourFigures& h = figures[i];
        report << std::setw(4) << i + 1 << std::fixed << std::setprecision(1) << std::setw(13) << h.peak_rss / 1048576.0
               << std::setw(14) << h.peak_heap / 1048576.0 << std::setw(7) << h.peak_nodes << std::setw(8)
               << h.peak_tweens << std::setw(11) << h.auto_taps_used << std::setw(8) << h.chests << std::setw(7)
               << h.lists_opened << "\n";
    }
    std::cout << report.str();
    if (const char* path = std::getenv("OUGON_SOAK_REPORT")) std::ofstream(path) << report.str();

    const HourFigures& first = figures.front();
    const HourFigures& last = figures.back();
    EXPECT_LE(last.peak_rss, first.peak_rss * 1.05);
    EXPECT_LE(last.peak_heap, first.peak_heap * 1.05);
    for (const HourFigures& h : figures) {
        // The field, the lists and the dialogs are all built at the start; what comes and goes
        // (tap effects, clouds, a chest) is bounded by how long each lives.
        EXPECT_LE(h.peak_nodes, first.peak_nodes + 20);
        EXPECT_LE(h.peak_tweens, first.peak_tweens + 20);
    }
    EXPECT_GT(last.auto_taps_used, 0);
    EXPECT_GT(last.chests, 0);
}

}  // namespace
}  // namespace ougon::test
