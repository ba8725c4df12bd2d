// ougon: the game in a window, or headless with a script (see CommandLine.h and Script.h).

#include <fstream>
#include <memory>
#include <iostream>
#include <sstream>

#include "BuildSettings.h"
#include "app/CommandLine.h"
#include "app/FrameLog.h"
#include "app/HeadlessRunner.h"
#include "app/QuitSignal.h"
#include "app/WindowedApp.h"
#include "base/DevLog.h"
#include "data/DataBase.h"
#include "data/FolderLock.h"
#include "data/SaveData.h"
#include "platform/PointerFeed.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlWindow.h"
#include "screens/SaveFailureNotice.h"
#include "text/Texts.h"

namespace {

constexpr int EXIT_COMMAND_FAILED = 1;
// Also the code for a bad command line, an unreadable script and other exceptions that reach
// main().
constexpr int EXIT_CANNOT_START = 2;
constexpr int EXIT_ALREADY_RUNNING = 3;
constexpr int EXIT_SAVE_FAILED = 4;

// Progress that the last save could not write is lost: the run does not end as a success.
int exitCodeAfterQuit() {
    if (!ougon::SaveData::LastSaveFailed()) return 0;
    std::cerr << "ougon: " << ougon::SaveFailureNotice::message(ougon::SaveData::LastSave().cause) << ": "
              << ougon::SaveData::LastSave().error << '\n';
    return EXIT_SAVE_FAILED;
}

int runHeadless(const ougon::Options& o) {
    std::ifstream in(o.script, std::ios::binary);
    if (!in) {
        std::cerr << "ougon: cannot read the script " << o.script << '\n';
        return EXIT_CANNOT_START;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ougon::HeadlessRunner runner(o);
    // Measurements: each frame drawn in a window as the windowed loop draws it, and logged.
    std::unique_ptr<ougon::SdlWindow> window;
    std::unique_ptr<ougon::SdlRenderer> renderer;
    if (o.draw) {
        window = std::make_unique<ougon::SdlWindow>(ougon::Texts::get(ougon::TextId::GameTitle));
        renderer = ougon::SdlRenderer::forWindow(window->handle(), o.font);
    }
    std::unique_ptr<ougon::FrameLog> log;
    if (!o.frame_log.empty()) log = std::make_unique<ougon::FrameLog>(o.frame_log);
    if (window || log) {
        runner.setFrameHook([&] {
            if (renderer) {
                ougon::PointerFeed ignored;  // the script is the only input
                window->poll(ignored, renderer->viewport());
                ougon::SceneManager& scenes = ougon::SceneManager::instance();
                if (ougon::Scene* scene = scenes.active()) renderer->render(*scene, scenes.overlay());
                renderer->present();
            }
            if (log) log->record(renderer ? renderer->textRasterisations() : 0);
        });
    }
    const ougon::ScriptResult result = runner.runScript(text.str());
    runner.quit();
    runner.setFrameHook({});
    // A signal ends the run as the window's close does: through the quit, which saved.
    if (!result && ougon::quit_signal::requested()) {
        ougon::DevLog::info("終了: 終了シグナル (" + result.error + ")");
        return exitCodeAfterQuit();
    }
    if (!result) {
        std::cerr << "ougon: " << result.error << '\n';
        return EXIT_COMMAND_FAILED;
    }
    return exitCodeAfterQuit();
}

}  // namespace

int main(int argc, char** argv) {
    ougon::Options options;
    try {
        options = ougon::parseCommandLine({argv + 1, argv + argc});
    } catch (const ougon::UsageError& e) {
        std::cerr << "ougon: " << e.what() << "\n" << ougon::usageText();
        return EXIT_CANNOT_START;
    }
    if (options.version) {
        std::cout << "ougon " << ougon::build::VERSION << '\n';
        return 0;
    }
    if (options.help) {
        std::cout << ougon::usageText();
        return 0;
    }
    ougon::sdl::leaveSignalsToApp();
    ougon::sdl::routeLogToDevLog();
    ougon::quit_signal::install();
    // A start that fails half way may have started the backup's worker: it is joined on every
    // way out, before the program's statics (the log it writes to) go.
    struct StopBackup {
        ~StopBackup() { ougon::DataBase::shutdown(); }
    } stop_backup;
    try {
        if (options.headless) return runHeadless(options);
        const int code = ougon::runWindowed(options);
        return code != 0 ? code : exitCodeAfterQuit();
    } catch (const ougon::AlreadyRunning& e) {
        // Nothing was loaded or written: the game that holds the folder goes on undisturbed.
        const std::string& message = ougon::Texts::get(ougon::TextId::AlreadyRunning);
        ougon::DevLog::error(message);
        if (!options.headless) ougon::sdl::showError(ougon::Texts::get(ougon::TextId::GameTitle), message);
        return EXIT_ALREADY_RUNNING;
    } catch (const std::exception& e) {
        ougon::DevLog::error(std::string("起動できません: ") + e.what());
        if (!options.headless)
            ougon::sdl::showError(ougon::Texts::get(ougon::TextId::GameTitle),
                                  ougon::Texts::get(ougon::TextId::CannotStart) + "\n" + e.what());
        return EXIT_CANNOT_START;
    }
}
