#pragma once
// The page the options screen's credits button opens: the game's licence and every other
// people's work in it with theirs, readable offline.

#include <string>

namespace ougon {

// The desktop: the copyright file as a file: URL, found from the program's folder
// (copyrightFileNear); the browser: the release's credits page, beside the game's page. Empty
// when there is none (an unpacked copy without it).
std::string creditsPageUrl();

// A local path as a file: URL, every byte outside the unreserved characters and "/" escaped.
std::string fileUrl(const std::string& absolute_path);

}  // namespace ougon
