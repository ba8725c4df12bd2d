/*
 * The handler only sets a sig_atomic_t, a type a handler may write; nothing here clears it again.
 */
#include "app/QuitSignal.h"

#include <csignal>

namespace ougon::quit_signal {
namespace {
volatile std::sig_atomic_t asked = 0;
extern "C" void onSignal(int) { asked = 1; }
}  // namespace

void install() {
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
}

bool requested() { return asked != 0; }

}  // namespace ougon::quit_signal
