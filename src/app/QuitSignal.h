#pragma once
// SIGTERM and SIGINT ask the app to quit; the loops see it between frames and take the normal
// quit path, the same as closing the window.

namespace ougon::quit_signal {

void install();
bool requested();

}  // namespace ougon::quit_signal
