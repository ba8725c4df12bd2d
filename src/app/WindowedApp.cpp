#include "app/WindowedApp.h"

#include <memory>

#include "app/FrameClock.h"
#include "app/FrameLog.h"
#include "app/GameRun.h"
#include "app/QuitSignal.h"
#include "app/RunSetup.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/System.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlWindow.h"

namespace ougon {
namespace {

constexpr int BACKGROUND_WAKE_MS = 250;  // to notice a signal while asleep
// With vsync the present itself waits; the pacing sleep stays this much short of a refresh so
// that it never makes a frame miss one.
constexpr double VSYNC_MARGIN_SECONDS = 0.002;
constexpr const char* WINDOW_TITLE = "黄金";
constexpr const char* WINDOW_ICON = "Sprites/UI/Coin";

}  // namespace

int runWindowed(const Options& options) {
    configureRun(options);
    SdlWindow window(WINDOW_TITLE);
    if (const std::string icon = Resources::file(WINDOW_ICON, {".svg", ".png"}); !icon.empty()) window.setIcon(icon);
    auto renderer = SdlRenderer::forWindow(window.handle(), options.font);
    auto audio_backend = std::make_unique<SdlAudio>();
    SdlAudio* audio = audio_backend.get();
    Audio::setBackend(std::move(audio_backend));
    System::setOpenUrlHook([](const std::string& url) { sdl::openUrl(url); });

    GameRun run([audio](bool pause) { pause ? audio->pause() : audio->resume(); });
    FrameClock clock(sdl::seconds);
    SceneManager& scenes = SceneManager::instance();
    const auto syncScreen = [&] {
        const Rect vp = renderer->viewport();
        Input::setScreenSize({vp.w, vp.h});
        System::setSafeAreaInsets(window.safeInsets(vp));
        return vp;
    };
    const Rect first = syncScreen();
    const Vec2 out = renderer->outputSize();
    DevLog::info("ウィンドウ " + std::to_string(int(out.x)) + " x " + std::to_string(int(out.y)) +
                 " (ゲーム画面 " + std::to_string(int(first.w)) + " x " + std::to_string(int(first.h)) + ")");
    scenes.loadSceneNow(options.scene);
    clock.reset();
    std::unique_ptr<FrameLog> frame_log;
    if (!options.frame_log.empty()) frame_log = std::make_unique<FrameLog>(options.frame_log);

    const auto handle = [&](const std::vector<AppEvent>& events) {
        for (AppEvent e : events) {
            if (e == AppEvent::Quit && !run.hasQuit()) {
                DevLog::info("終了: ウィンドウが閉じられました");
                run.quit();
            }
            if (run.hasQuit()) return;
            if (e == AppEvent::Background) run.toBackground();
            if (e == AppEvent::Foreground && run.toForeground()) clock.reset();  // time away is not a frame
        }
    };

    std::weak_ptr<void> shown_scene;  // the scene drawn last (its root's token)
    double frame_due = sdl::seconds();  // when the next frame is to start
    while (!run.hasQuit()) {
        if (quit_signal::requested()) {
            DevLog::info("終了: 終了シグナル");
            run.quit();
            break;
        }
        if (run.inBackground()) {
            handle(window.wait(run.pointer(), renderer->viewport(), BACKGROUND_WAKE_MS));
            continue;
        }
        handle(window.poll(run.pointer(), renderer->viewport()));
        if (run.hasQuit() || run.inBackground()) continue;
        syncScreen();
        run.frame(clock.tick());
        Scene* scene = scenes.active();
        if (scene) renderer->render(*scene, scenes.overlay());
        renderer->present();
        if (frame_log) frame_log->record();
        // Loading a scene and drawing it the first time (its pictures rasterised) is no game time.
        const std::weak_ptr<void> token = scene ? scene->root().aliveToken() : std::weak_ptr<void>{};
        if (shown_scene.owner_before(token) || token.owner_before(shown_scene)) clock.reset();
        shown_scene = token;
        // Paced to the display also where vsync is missing or does not wait (virtual displays):
        // frames are due one refresh apart, so waking a little early for vsync does not make
        // them come faster where the present does not wait. A frame far behind starts anew.
        const double period = 1.0 / window.refreshRate();
        const double now = sdl::seconds();
        frame_due = now - frame_due > period ? now : frame_due + period;
        sdl::sleep(frame_due - (renderer->vsync() ? VSYNC_MARGIN_SECONDS : 0.0) - now);
    }
    scenes.clear();
    Audio::setBackend(nullptr);
    System::setOpenUrlHook({});
    return 0;
}

}  // namespace ougon
