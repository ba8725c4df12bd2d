#pragma once
// Looking into a save file from outside the game (ougon-tool): whether the game can load it, what
// it holds, and values the game would replace by defaults.

#include <string>
#include <vector>

#include "data/SaveFile.h"

namespace ougon {

class SaveViewer {
public:
    // Values of the player record that the game cannot read and would replace by a default.
    static std::vector<std::string> warnings(const SaveMap& map);
    // One line per entry, keys aligned; the end date is also shown as a local date and time.
    static std::string table(const SaveMap& map);
};

}  // namespace ougon
