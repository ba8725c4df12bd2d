/*
 * Starts the game in parts and then runs it one turn at a time. The constructor makes the window,
 * then the renderer on its handle; startPart() advances next_part_ through sound, first scene and
 * icon, either in a loop in the constructor or one part per step(). After that a step passes
 * window events to run_, refreshes the screen size, advances the game by the clock's tick, then
 * draws and presents. run_ holds the quit and background state that decides whether a turn goes
 * on, and clock_ is reset wherever time passed that the game must not see.
 */
#include "app/WindowedGame.h"

#include "app/FrameLog.h"
#include "app/RunSetup.h"
#include "base/DevLog.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/System.h"
#include "platform/TextInput.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlWindow.h"
#include "text/Texts.h"

namespace ougon {
namespace {

constexpr const char* WINDOW_ICON = "Sprites/UI/Coin";

}  // namespace

Rect WindowedGame::syncScreen() {
    const Rect vp = renderer_->viewport();
    Input::setScreenSize({vp.w, vp.h});
    // Insets given by the page win over the window's own for as long as they are set.
    System::setSafeAreaInsets(page_insets_ ? *page_insets_ : window_->safeInsets(vp));
    return vp;
}

WindowedGame::WindowedGame(const Options& options, StartUp start_up)
    : run_([this](bool pause) {
          // audio_ stays null until the Audio part has run, so a pause or resume before then does
          // nothing.
          if (audio_) pause ? audio_->pause() : audio_->resume();
      }),
      clock_(sdl::seconds),
      first_scene_(options.scene) {
    configureRun(options);
    window_ = std::make_unique<SdlWindow>(Texts::get(TextId::GameTitle));
    renderer_ = SdlRenderer::forWindow(window_->handle(), options.font);
    System::setOpenUrlHook([](const std::string& url) { sdl::openUrl(url); });
    System::setCopyTextHook([](const std::string& text) { sdl::copyToClipboard(text); });
    TextInput::setFocusHook([](const TextField* field) { sdl::followTextFocus(field != nullptr); });
    const Rect first = syncScreen();
    const Vec2 out = renderer_->outputSize();
    DevLog::info("ウィンドウ " + std::to_string(int(out.x)) + " x " + std::to_string(int(out.y)) +
                 " (ゲーム画面 " + std::to_string(int(first.w)) + " x " + std::to_string(int(first.h)) + ")");
    if (!options.frame_log.empty()) frame_log_ = std::make_unique<FrameLog>(options.frame_log);
    // Runs Audio and Scene and stops at Icon, which step() takes up once a frame has been
    // presented.
    if (start_up == StartUp::Whole)
        while (next_part_ != Part::Icon) startPart();
}

void WindowedGame::startPart() {
    switch (next_part_) {
    case Part::Audio: {
        auto audio_backend = std::make_unique<SdlAudio>();
        // The raw pointer is taken before the move, which hands ownership to Audio.
        audio_ = audio_backend.get();
        Audio::setBackend(std::move(audio_backend));
        next_part_ = Part::Scene;
        break;
    }
    case Part::Scene:
        syncScreen();
        SceneManager::instance().loadSceneNow(first_scene_);
        clock_.reset();
        next_part_ = Part::Icon;
        break;
    case Part::Icon:
        if (const std::string icon = Resources::file(WINDOW_ICON, {".svg", ".png"}); !icon.empty())
            window_->setIcon(icon);
        next_part_ = Part::Done;
        break;
    case Part::Done:
        break;
    }
}

// The scenes and the sound device go while the window is still open.
WindowedGame::~WindowedGame() { engine_.reset(); }

void WindowedGame::quit(const char* why) {
    // A second call changes nothing, so only the first reason is logged.
    if (run_.hasQuit()) return;
    DevLog::info(std::string("終了: ") + why);
    run_.quit();
}

void WindowedGame::toBackground() { run_.toBackground(); }

void WindowedGame::toForeground() {
    if (run_.toForeground()) clock_.reset();  // time away is not a frame
}

void WindowedGame::handle(const std::vector<AppEvent>& events) {
    for (AppEvent e : events) {
        if (e == AppEvent::Quit) quit("ウィンドウが閉じられました");
        // Events queued behind a quit are dropped.
        if (run_.hasQuit()) return;
        if (e == AppEvent::Background) toBackground();
        if (e == AppEvent::Foreground) toForeground();
    }
}

void WindowedGame::takeEvents() {
    if (!run_.hasQuit()) handle(window_->poll(run_.pointer(), renderer_->viewport()));
}

bool WindowedGame::touchPending() const { return run_.pointer().actionPending(); }

void WindowedGame::step() {
    if (run_.hasQuit()) return;
    // While parts remain, a turn draws nothing; events are taken first, so a quit during start-up
    // stops the next part from being made.
    if (next_part_ < Part::Icon) {
        takeEvents();
        if (!run_.hasQuit()) startPart();
        return;
    }
    takeEvents();
    // The events just taken may have quit the game or sent it to the background; no frame is run
    // or drawn then.
    if (run_.hasQuit() || run_.inBackground()) return;
    syncScreen();
    run_.frame(clock_.tick());
    SceneManager& scenes = SceneManager::instance();
    Scene* scene = scenes.active();
    if (scene) renderer_->render(*scene, scenes.overlay());
    renderer_->present();
    ++frames_drawn_;
    if (frame_log_) frame_log_->record(renderer_->textRasterisations());
    // Loading a scene and drawing it the first time (its pictures rasterised) is no game time.
    const std::weak_ptr<void> token = scene ? scene->root().aliveToken() : std::weak_ptr<void>{};
    // Neither token ordering before the other means the same owner, or both empty. This works on
    // expired tokens too, so a scene replaced since the last frame is noticed even after it has
    // been destroyed.
    if (shown_scene_.owner_before(token) || token.owner_before(shown_scene_)) clock_.reset();
    shown_scene_ = token;
    if (next_part_ == Part::Icon) startPart();
}

}  // namespace ougon
