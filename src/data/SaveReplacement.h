#pragma once
// Putting another save in the place of the running game's (a file imported, a transfer restored).

#include <string>
#include <string_view>

namespace ougon {

// Replaces the save file with `bytes` (a save already checked), keeping the file it replaces as
// the previous generation and, when `keep_tag` is given, as "<file>.<tag>-YYYYMMDD-HHMMSS" too,
// which later saves leave alone; then the game starts over from the logo scene, which reads the
// new file. Returns why it could not (nothing replaced then), "" when it did.
std::string replaceSaveAndRestart(std::string_view bytes, std::string_view keep_tag);

}  // namespace ougon
