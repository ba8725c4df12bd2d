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
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/sdl/PointerFeed.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlWindow.h"

namespace {

constexpr int EXIT_COMMAND_FAILED = 1;
constexpr int EXIT_CANNOT_START = 2;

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
        window = std::make_unique<ougon::SdlWindow>("黄金");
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
            if (log) log->record();
        });
    }
    const ougon::ScriptResult result = runner.runScript(text.str());
    runner.quit();
    runner.setFrameHook({});
    if (!result) {
        std::cerr << "ougon: " << result.error << '\n';
        return EXIT_COMMAND_FAILED;
    }
    return 0;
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
    try {
        return options.headless ? runHeadless(options) : ougon::runWindowed(options);
    } catch (const std::exception& e) {
        ougon::DevLog::error(std::string("起動できません: ") + e.what());
        if (!options.headless) ougon::sdl::showError("黄金", std::string("起動できません\n") + e.what());
        return EXIT_CANNOT_START;
    }
}
