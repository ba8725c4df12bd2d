// ougon-tool: looks into Ougon save files for players and support.
//   ougon-tool save decode FILE             print the decrypted JSON text
//   ougon-tool save encode JSON_FILE OUT    write a save file from a plaintext JSON file
//   ougon-tool save show FILE               a readable table of keys and values
//   ougon-tool save check FILE              exit 0 when the game can load FILE, else 1
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include "data/DurableFile.h"
#include "data/SaveFile.h"
#include "data/SaveInspector.h"

using namespace ougon;

namespace {
constexpr const char* kUsage =
    "usage:\n"
    "  ougon-tool save decode FILE            print the decrypted JSON text\n"
    "  ougon-tool save encode JSON_FILE OUT   write a save file from a plaintext JSON file\n"
    "  ougon-tool save show FILE              show the keys and values\n"
    "  ougon-tool save check FILE             exit 0 when the game can load FILE, else 1\n";

int usage() {
    std::cerr << kUsage;
    return 2;
}

std::string withoutBom(std::string text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

int run(std::string_view command, int argc, char** argv) {
    if (command == "decode" && argc == 1) {
        std::cout << SaveFile::decodeToPlaintext(DurableFile::read(argv[0])) << "\n";
        return 0;
    }
    if (command == "encode" && argc == 2) {
        const std::string json = withoutBom(DurableFile::read(argv[0]));
        // Through the game's own reader and writer, so the result is exactly what the game loads.
        DurableFile::replace(argv[1], SaveFile::encode(SaveFile::parsePlaintext(json)), true);
        return 0;
    }
    if (command == "show" && argc == 1) {
        std::cout << SaveInspector::table(SaveFile::decode(DurableFile::read(argv[0])));
        return 0;
    }
    if (command == "check" && argc == 1) {
        const SaveMap map = SaveFile::decode(DurableFile::read(argv[0]));
        for (const std::string& warning : SaveInspector::warnings(map)) std::cout << "warning: " << warning << "\n";
        std::cout << argv[0] << ": OK, " << map.size() << " entries\n";
        return 0;
    }
    return usage();
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::string_view(argv[1]) != "save") return usage();
    try {
        return run(argv[2], argc - 3, argv + 3);
    } catch (const SaveFormatError& e) {
        std::cerr << "ougon-tool: the game cannot load this save file: " << e.what() << "\n";
    } catch (const std::system_error& e) {
        std::cerr << "ougon-tool: " << e.what() << "\n";
    }
    return 1;
}
