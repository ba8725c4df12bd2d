#pragma once
// The game in a window on the desktop: the loop that steps it, paced by what the frames show
// (FramePacer: the display's refresh, with vsync and a sleep where vsync does not wait, or a lower
// rate at rest, woken at once by a touch), sleeping on the window's events while in the background,
// and quitting from the window or a signal through the same path.

#include "app/CommandLine.h"

namespace ougon {

// Runs until the game quits; returns the process's exit code. Throws std::runtime_error when the
// window, the renderer or the first scene cannot be made.
int runWindowed(const Options& options);

}  // namespace ougon
