// ougon-tool: looks into Ougon save files for players and support.
//   ougon-tool save decode FILE             print the decrypted JSON text
//   ougon-tool save encode JSON_FILE OUT    write a save file from a plaintext JSON file
//   ougon-tool save show FILE               a readable table of keys and values
//   ougon-tool save check FILE              exit 0 when the game can load FILE, else 1
//   ougon-tool balance [options]            play the master tables through with model players
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include "BalanceOutput.h"
#include "BalanceSimulation.h"
#include "base/DevLog.h"
#include "core/Common.h"
#include "data/DurableFile.h"
#include "data/Mst.h"
#include "data/RegularFile.h"
#include "data/SaveFile.h"
#include "data/SaveLimits.h"
#include "data/SaveViewer.h"
#include "platform/Resources.h"

using namespace ougon;

namespace {
constexpr const char* kUsage =
    "usage:\n"
    "  ougon-tool save decode FILE            print the decrypted JSON text\n"
    "  ougon-tool save encode JSON_FILE OUT   write a save file from a plaintext JSON file\n"
    "  ougon-tool save show FILE              show the keys and values\n"
    "  ougon-tool save check FILE             exit 0 when the game can load FILE, else 1\n"
    "  ougon-tool balance [--assets DIR] [--minutes N] [--taps N] [--returns N] [--days N]\n"
    "                     [--videos all|none|chests|returns] [--standard] [--json] [--report FILE.html]\n"
    "      play the master tables through: N minutes of play a day (60), N taps a second (3),\n"
    "      N returns a day after three hours away (4), for at most N days (365), watching the\n"
    "      videos named (all); --standard plays the standard players instead (casual 10, regular\n"
    "      60 and devoted 180 minutes a day, with and without videos); --json prints the results\n"
    "      for tools (first_bought: [day, minute of that day's play]); --report writes the plots\n";

int usage() {
    std::cerr << kUsage;
    return 2;
}

std::string withoutBom(std::string text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

// A save file read as the game reads it (a regular file of a save's size), so that `check`
// agrees with the game and no command hangs on a FIFO.
std::string readSaveFile(const char* path) { return RegularFile::read(path, SaveLimits::FILE_MAX_BYTES); }

int runSave(std::string_view command, int argc, char** argv) {
    if (command == "decode" && argc == 1) {
        std::cout << SaveFile::decodeToPlaintext(readSaveFile(argv[0])) << "\n";
        return 0;
    }
    if (command == "encode" && argc == 2) {
        const std::string json = withoutBom(DurableFile::read(argv[0]));
        // Through the game's own reader and writer, so the result is exactly what the game loads.
        DurableFile::replace(argv[1], SaveFile::encode(SaveFile::parsePlaintext(json)), true);
        return 0;
    }
    if (command == "show" && argc == 1) {
        std::cout << SaveViewer::table(SaveFile::decode(readSaveFile(argv[0])));
        return 0;
    }
    if (command == "check" && argc == 1) {
        const SaveMap map = SaveFile::decode(readSaveFile(argv[0]));
        for (const std::string& warning : SaveViewer::warnings(map)) std::cout << "warning: " << warning << "\n";
        std::cout << argv[0] << ": OK, " << map.size() << " entries\n";
        return 0;
    }
    return usage();
}
}  // namespace

std::optional<double> number(const char* text) {
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text || *end != '\0' || v < 0) return std::nullopt;
    return v;
}

int runBalance(int argc, char** argv) {
    BalancePlayer player;
    bool standard = false;
    bool json = false;
    std::string report;
    for (int i = 0; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--standard") {
            standard = true;
            continue;
        }
        if (option == "--json") {
            json = true;
            continue;
        }
        if (++i >= argc) return usage();
        const char* value = argv[i];
        if (option == "--assets") {
            Resources::setRoot(value);
        } else if (option == "--report") {
            report = value;
        } else if (option == "--videos") {
            const auto habit = parseVideoHabit(value);
            if (!habit) return usage();
            player.videos = *habit;
        } else {
            const auto v = number(value);
            if (!v) return usage();
            if (option == "--minutes") player.active_minutes = static_cast<int>(*v);
            else if (option == "--taps") player.taps_per_second = *v;
            else if (option == "--returns") player.returns_per_day = static_cast<int>(*v);
            else if (option == "--days") player.max_days = static_cast<int>(*v);
            else return usage();
        }
    }
    DevLog::setQuiet(true);
    Mst::init();
    std::vector<BalanceRun> runs;
    for (const BalancePlayer& p : standard ? BalancePlayer::standard() : std::vector{player}) {
        runs.push_back({p, BalanceSimulation::run(p)});
    }
    if (!report.empty()) {
        DurableFile::replace(report, balanceReportHtml(runs), false);
        std::cerr << "ougon-tool: wrote " << report << "\n";
    }
    if (json) {
        std::cout << balanceJson(runs);
    } else if (report.empty()) {
        for (const BalanceRun& run : runs) std::cout << balanceText(run);
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc >= 2 && std::string_view(argv[1]) == "balance") {
        try {
            return runBalance(argc - 2, argv + 2);
        } catch (const std::runtime_error& e) {  // a broken master table, a report that cannot be written
            std::cerr << "ougon-tool: " << e.what() << "\n";
            return 1;
        }
    }
    if (argc < 3 || std::string_view(argv[1]) != "save") return usage();
    try {
        return runSave(argv[2], argc - 3, argv + 3);
    } catch (const SaveFormatError& e) {
        std::cerr << "ougon-tool: the game cannot load this save file: " << e.what() << "\n";
    } catch (const std::system_error& e) {
        std::cerr << "ougon-tool: " << e.what() << "\n";
    }
    return 1;
}
