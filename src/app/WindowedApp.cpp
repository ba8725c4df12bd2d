#include "app/WindowedApp.h"

#include "app/QuitSignal.h"
#include "app/WindowedGame.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlWindow.h"

namespace ougon {
namespace {

constexpr int BACKGROUND_WAKE_MS = 250;  // to notice a signal while asleep
// With vsync the present itself waits; the pacing sleep stays this much short of a refresh so
// that it never makes a frame miss one.
constexpr double VSYNC_MARGIN_SECONDS = 0.002;

}  // namespace

int runWindowed(const Options& options) {
    WindowedGame game(options);
    double frame_due = sdl::seconds();  // when the next frame is to start
    while (game.running()) {
        if (quit_signal::requested()) {
            game.quit("終了シグナル");
            break;
        }
        game.step();
        if (!game.running()) break;
        if (game.inBackground()) {
            game.window().waitForEvent(BACKGROUND_WAKE_MS);
            continue;
        }
        // Paced to the display also where vsync is missing or does not wait (virtual displays):
        // frames are due one refresh apart, so waking a little early for vsync does not make
        // them come faster where the present does not wait. A frame far behind starts anew.
        const double period = 1.0 / game.window().refreshRate();
        const double now = sdl::seconds();
        frame_due = now - frame_due > period ? now : frame_due + period;
        sdl::sleep(frame_due - (game.renderer().vsync() ? VSYNC_MARGIN_SECONDS : 0.0) - now);
    }
    return 0;
}

}  // namespace ougon
