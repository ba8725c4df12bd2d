#pragma once
// Finds the game's font, M+ 1 (Debian package fonts-mplus), at run time. On the desktop
// (FontLocator.cpp) through fontconfig, then in the usual font directories; in the browser
// (web/WebFonts.cpp) at its place in the packed data. --font FILE overrides it.

#include <string>

namespace ougon {

// The font file for the given weight ("Bold", "Medium"); empty when none is installed.
std::string locateMplusFont(const std::string& weight);

}  // namespace ougon
