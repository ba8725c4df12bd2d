#pragma once
// The game without a window, driven by a script: the test rig of every screen, and a way to look
// at the game on a machine without a display.
//
//   Options o;                      // as from the command line; o.headless is implied
//   o.data_dir = dir; o.assets_dir = fixtures; o.scene = "TestScene";
//   HeadlessRunner runner(o);       // loads the first scene
//   ScriptResult r = runner.runScript("click Canvas/Button\ndump out.json\n");
//   if (!r) FAIL() << r.error;      // "line 1: click Canvas/Button: no active node ..."
//   runner.quit();                  // the normal quit path (also done by the destructor)
//
// Frames advance by the fixed step and the wall clock with them (Clock's manual mode). Input
// commands take effect in frames of their own: press, move and release each run one frame; tap
// (and click) run two, the press frame and the release frame. While the app is in the background
// no frame runs: `wait S` then moves only the wall clock. Each runner owns a fresh engine context,
// so a second runner (or windowed game) made while one lives throws std::logic_error.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "app/Script.h"
#include "platform/EngineContext.h"
#include "platform/sdl/SdlRenderer.h"

namespace ougon {

struct ScriptResult {
    bool ok = true;
    std::string error;  // the failed line and why
    explicit operator bool() const { return ok; }
};

class HeadlessRunner {
public:
    // Throws std::runtime_error when the run cannot start (folders, the first scene), and
    // std::logic_error while another run lives.
    explicit HeadlessRunner(const Options& options);
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // Runs every command in order and stops at the first that cannot be carried out. A script
    // that does not parse runs nothing. The app stays up afterwards (see quit()).
    ScriptResult runScript(std::string_view script);
    ScriptResult runCommand(const ScriptCommand& command);

    // Runs `count` frames of the fixed step.
    void runFrames(long count);
    // Called after every frame (measurements: drawing in a window, the frame log).
    void setFrameHook(std::function<void()> hook) { frame_hook_ = std::move(hook); }
    // The normal quit path, once.
    void quit();
    bool hasQuit() const { return run_.hasQuit(); }

    nlohmann::ordered_json dump() const;
    // The current frame, drawn offscreen at the screen size; false (logged) on failure.
    bool screenshot(const std::string& png_path);
    // The current frame, drawn offscreen: RGBA pixels, rows top down (empty on failure).
    using Frame = SdlRenderer::Pixels;
    Frame capture();
    // Where a label's text went in the last frame drawn (capture, screenshot); nullptr when not drawn.
    const SdlRenderer::DrawnText* drawnText(const Node& label) const {
        return renderer_ ? renderer_->drawnText(label) : nullptr;
    }
    // Game time run so far, seconds.
    double gameTime() const { return game_time_; }
    GameRun& run() { return run_; }

private:
    void execute(const ScriptCommand& c);
    void pointerFrame(ScriptCommand::Kind kind, double x, double y);
    bool drawFrame();

    Options options_;
    EngineContext engine_;  // first made, last gone
    GameRun run_;
    std::unique_ptr<SdlRenderer> renderer_;  // made by the first screenshot
    double game_time_ = 0.0;
    std::function<void()> frame_hook_;
};

}  // namespace ougon
