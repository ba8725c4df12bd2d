#pragma once
// A save from elsewhere (a transfer) read as a start reads the save file: the same size bound,
// decoder, record reader, limits and repairs, while the running game's record and save store
// stay as they are.

#include <string_view>

#include "core/BigInt.h"

namespace ougon {

struct SaveSummary {
    int play_time = 0;        // seconds
    BigInt gold;              // internal units
    int facilities_owned = 0; // facilities at level 1 or more
    int repairs = 0;          // values the load had to change
};

class SavePreview {
public:
    // SaveFormatError when a start could not load it.
    static SaveSummary read(std::string_view bytes);
};

}  // namespace ougon
