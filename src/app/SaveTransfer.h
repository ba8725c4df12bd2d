#pragma once
// The save file taken out of the game and put back, as players of browser games expect (the page
// offers both): the bytes are the save file itself, which `ougon-tool save decode` reads.

#include <string>
#include <string_view>

namespace ougon {

// The save file as it is now, after a save of the running game; empty when there is none.
std::string exportSave();

// Replaces the save file with `bytes` and starts the game again from the logo scene, which reads
// it. The file replaced is kept as the previous generation. Bytes that are no save file the game
// can read change nothing; the reason is returned (empty when the import went through).
std::string importSave(std::string_view bytes);

}  // namespace ougon
