#pragma once
// Finds the game's fonts at run time. The game's own are M+ 1 cut down to the characters its
// texts can show (tools/subset-fonts): on the desktop (FontLocator.cpp) beside the program or
// where it is installed, in the browser (web/WebFonts.cpp) at their place in the packed data. The
// full M+ 1 (Debian package fonts-mplus) sets what they lack: on the desktop through fontconfig,
// then in the usual font directories; the browser has none. --font FILE overrides both.

#include <string>

namespace ougon {

// The game's own font file for the given weight ("Bold", "Medium"); empty when this build has none.
std::string locateGameFont(const std::string& weight);
// The full M+ font file for the given weight; empty when none is installed.
std::string locateMplusFont(const std::string& weight);

}  // namespace ougon
