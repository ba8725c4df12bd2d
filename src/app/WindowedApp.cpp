#include "app/WindowedApp.h"

#include <memory>

#include "app/FrameClock.h"
#include "app/GameRun.h"
#include "app/QuitSignal.h"
#include "app/RunSetup.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/System.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlWindow.h"

namespace ougon {
namespace {

constexpr double PACED_FRAME_SECONDS = 1.0 / 60.0;  // without vsync
constexpr int BACKGROUND_WAKE_MS = 250;              // to notice a signal while asleep
constexpr const char* WINDOW_TITLE = "黄金";

}  // namespace

int runWindowed(const Options& options) {
    configureRun(options);
    SdlWindow window(WINDOW_TITLE);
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
        return vp;
    };
    const Rect first = syncScreen();
    const Vec2 out = renderer->outputSize();
    DevLog::info("ウィンドウ " + std::to_string(int(out.x)) + " x " + std::to_string(int(out.y)) +
                 " (ゲーム画面 " + std::to_string(int(first.w)) + " x " + std::to_string(int(first.h)) + ")");
    scenes.loadSceneNow(options.scene);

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
        const double frame_start = sdl::seconds();
        handle(window.poll(run.pointer(), renderer->viewport()));
        if (run.hasQuit() || run.inBackground()) continue;
        syncScreen();
        run.frame(clock.tick());
        if (Scene* scene = scenes.active()) renderer->render(*scene, scenes.overlay());
        renderer->present();
        if (!renderer->vsync()) sdl::sleep(PACED_FRAME_SECONDS - (sdl::seconds() - frame_start));
    }
    scenes.clear();
    Audio::setBackend(nullptr);
    System::setOpenUrlHook({});
    return 0;
}

}  // namespace ougon
