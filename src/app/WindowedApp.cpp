#include "app/WindowedApp.h"

#include <algorithm>

#include "app/FramePacer.h"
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
    FramePacer pacer(game.window().refreshRate());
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
        // Frames are due one interval apart; at the full rate the display's refresh, also where
        // vsync is missing or does not wait (virtual displays), so waking a little early for
        // vsync does not make them come faster where the present does not wait. A frame far
        // behind starts anew.
        pacer.setFullRate(game.window().refreshRate());
        double now = sdl::seconds();
        const double interval = pacer.interval(game.activity(game.window().focused()), now);
        frame_due = now - frame_due > interval ? now : frame_due + interval;
        if (pacer.atFullRate()) {
            sdl::sleep(frame_due - (game.renderer().vsync() ? VSYNC_MARGIN_SECONDS : 0.0) - now);
            continue;
        }
        // Resting: the next frame comes when due, or at once when the player touches the screen.
        while (game.running() && !game.inBackground() && !game.touchPending() && !quit_signal::requested()) {
            const int ms = int((frame_due - now) * 1000.0);
            if (ms <= 0) break;
            game.window().waitForEvent(ms);
            game.takeEvents();
            now = sdl::seconds();
        }
        frame_due = std::min(frame_due, now);
    }
    return 0;
}

}  // namespace ougon
