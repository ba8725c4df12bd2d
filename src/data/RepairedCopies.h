#pragma once
// A save that loads only after repair (values out of range or not numbers, fewer values than
// keys) would be overwritten by the repaired state at the next save, and its previous generation
// at the one after. Its original is kept beside it first, as "<file>.repaired-YYYYMMDD-HHMMSS";
// only the newest few such copies stay.

#include <string>

namespace ougon {

class RepairedCopies {
public:
    static constexpr int KEPT = 3;
    // Keeps `loaded` (the file the repaired load came from: the save file or its previous
    // generation) as a repaired copy of `save_file`, then removes all but the newest KEPT copies.
    // Returns the copy's path; std::system_error when it cannot be made.
    static std::string keep(const std::string& loaded, const std::string& save_file, bool durable);
};

}  // namespace ougon
