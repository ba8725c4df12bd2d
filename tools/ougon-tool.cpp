// ougon-tool: looks into Ougon save files for players and support.
//   ougon-tool save decode FILE             print the decrypted JSON text
//   ougon-tool save encode JSON_FILE OUT    write a save file from a plaintext JSON file
//   ougon-tool save show FILE               a readable table of keys and values
//   ougon-tool save check FILE              exit 0 when the game can load FILE, else 1
//   ougon-tool balance [options]            play the master tables through with a model player
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include "core/Common.h"
#include "data/BalanceSimulation.h"
#include "data/DurableFile.h"
#include "data/Mst.h"
#include "data/RegularFile.h"
#include "data/SaveFile.h"
#include "data/SaveLimits.h"
#include "data/SaveViewer.h"
#include "platform/Resources.h"
#include "platform/Services.h"

using namespace ougon;

namespace {
constexpr const char* kUsage =
    "usage:\n"
    "  ougon-tool save decode FILE            print the decrypted JSON text\n"
    "  ougon-tool save encode JSON_FILE OUT   write a save file from a plaintext JSON file\n"
    "  ougon-tool save show FILE              show the keys and values\n"
    "  ougon-tool save check FILE             exit 0 when the game can load FILE, else 1\n"
    "  ougon-tool balance [--assets DIR] [--minutes N] [--taps N] [--returns N] [--days N]\n"
    "      play the master tables through: N minutes of play a day (60), N taps a second (3),\n"
    "      N returns a day after three hours away (4), for at most N days (365)\n";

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
    for (int i = 0; i < argc; i += 2) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc) return usage();
        if (option == "--assets") {
            Resources::setRoot(argv[i + 1]);
            continue;
        }
        const auto v = number(argv[i + 1]);
        if (!v) return usage();
        if (option == "--minutes") player.active_minutes = static_cast<int>(*v);
        else if (option == "--taps") player.taps_per_second = *v;
        else if (option == "--returns") player.returns_per_day = static_cast<int>(*v);
        else if (option == "--days") player.max_days = static_cast<int>(*v);
        else return usage();
    }
    DevLog::setQuiet(true);
    Mst::init();
    const BalanceResult result = BalanceSimulation::run(player);
    std::printf("day  play   facility\n");
    for (const BalanceEvent& e : result.first_owned) {
        std::printf("%3d  %02d:%02d  %s %d %s\n", e.day, e.active_seconds / 3600, e.active_seconds / 60 % 60,
                    Common::convertCamel(name(e.kind)).c_str(), e.no, e.name.c_str());
    }
    if (result.finished_day > 0) std::printf("everything at its top level on day %d\n", result.finished_day);
    else std::printf("not finished within %d days\n", player.max_days);
    std::printf("missions achieved: %d of %zu\n", result.missions_achieved, Mst::mission_mst.size());
    return 0;
}

int main(int argc, char** argv) {
    if (argc >= 2 && std::string_view(argv[1]) == "balance") {
        try {
            return runBalance(argc - 2, argv + 2);
        } catch (const MstError& e) {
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
