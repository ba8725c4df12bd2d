#pragma once
// Where the game's assets, its cut-down fonts and its copyright file are, found from the folder of the running executable, so that neither a
// build nor an installed copy carries a path of the machine that built it.

#include <string>

namespace ougon {

// "assets" beside the executable (the build folder links the source tree's assets there; an
// unpacked copy keeps them there), else the installed place relative to it (bin/ and
// share/ougon/assets under one prefix). A folder counts when it holds "Scenes". Empty when
// neither does.
std::string assetsDirNear(const std::string& executable_dir);
// The same, near the running executable (a build folder or an installed copy).
std::string assetsDirOfThisProgram();
// The copyright file, which lists the game's licence and the other people's work in it:
// packaging/copyright beside the executable (a build folder), else the installed one relative to
// the game's folder (games/ and share/doc/ougon under one prefix). Empty when neither is a file.
std::string copyrightFileNear(const std::string& executable_dir);
// The file `file_name` of the game's cut-down fonts: in fonts/ beside the executable (a build
// folder), else in the installed place relative to the game's folder (games/ and
// share/ougon/fonts under one prefix). Empty when neither is a file.
std::string gameFontFileNear(const std::string& executable_dir, const std::string& file_name);
// The folder of the running executable; empty when it cannot be told.
std::string programDir();

}  // namespace ougon
