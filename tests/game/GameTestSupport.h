#pragma once
// The real game in the in-process headless runner, with a fresh data folder per test, and the
// handful of looks into it that the game tests share.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "core/Const.h"
#include "core/GameData.h"
#include "data/DurableFile.h"
#include "data/Mst.h"
#include "data/SaveData.h"
#include "data/SaveFile.h"
#include "data/UserData.h"
#include "platform/Audio.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "support/TempDir.h"

namespace ougon::test {

// The full path of a node the game names by its path under the canvas (Const::CANVAS_*_PATH).
inline std::string onCanvas(std::string_view path_under_canvas) { return "Canvas/" + std::string(path_under_canvas); }

class GameTest : public ::testing::Test {
protected:
    // Screen pixels (the headless screen is the 750 x 1334 canvas, one pixel per unit).
    static constexpr int kFieldX = 375, kFieldY = 800;  // open field, no UI above it

    void TearDown() override {
        runner.reset();
        // Forget this test's store without writing it again.
        SaveData::SetLocation(dir.str(), SaveData::DefaultFileName());
    }

    Options options(const std::string& scene) const {
        Options o;
        o.data_dir = dir.str();
        o.assets_dir = OUGON_ASSETS_DIR;
        o.scene = scene;
        o.seed = 11;
        return o;
    }

    // A new start of the app in `scene` with this test's data folder.
    void start(Options o) {
        runner.reset();
        // Each start is a new process as far as the game can tell (also for a script's first
        // wait-scene, which must not see the state the last run ended in).
        GameData::init_start_flag = false;
        GameData::scene = SCENE::LOGO;
        SaveData::SetLocation(o.data_dir, SaveData::DefaultFileName());
        runner = std::make_unique<HeadlessRunner>(o);
    }
    void start(const std::string& scene = "LogoScene") { start(options(scene)); }

    void run(const std::string& script) {
        const ScriptResult r = runner->runScript(script);
        ASSERT_TRUE(r.ok) << r.error;
    }
    void frames(long n) { runner->runFrames(n); }
    void seconds(double s) { run("wait " + std::to_string(s)); }
    // Frames until `done` holds; false when it did not within `max_seconds`.
    bool waitUntil(const std::function<bool()>& done, double max_seconds) {
        for (long i = 0; i < long(max_seconds * 60.0); ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    // The game scene, past the title: play has begun.
    void startPlaying() {
        start("GameScene");
        run("wait-scene TITLE\ntap 375 700\nwait-scene GAME\n");
    }

    // A player who has played before: the record as a first start makes it, changed by `edit`,
    // saved as the game saves it.
    void prepareSave(const std::function<void()>& edit) {
        Resources::setRoot(OUGON_ASSETS_DIR);
        SaveData::SetLocation(dir.str(), SaveData::DefaultFileName());
        Mst::init();
        UserData::init();
        edit();
        UserData::save();
    }

    static std::string sceneName() { return SceneManager::instance().activeSceneName(); }
    static Node& node(const std::string& path) {
        Node* n = SceneManager::instance().active()->findPath(path);
        if (!n) throw std::runtime_error("no node " + path);
        return *n;
    }
    // The children of `parent` named `name`, in sibling order.
    static std::vector<const Node*> childrenNamed(const Node& parent, std::string_view name) {
        std::vector<const Node*> out;
        for (const auto& c : parent.children())
            if (c->name == name) out.push_back(c.get());
        return out;
    }
    // The notice over the HUD while it shows, else "".
    static std::string toastShown() {
        const Node& toast = node("Canvas/SafeArea/Toast");
        return toast.group->alpha > 0.5f ? node("Canvas/SafeArea/Toast/Text").label->text : std::string();
    }
    static float cameraX() { return SceneManager::instance().active()->camera.position.x; }
    static long timesPlayed(const std::string& clip) {
        const auto& h = Audio::history();
        return std::count(h.begin(), h.end(), clip);
    }

    std::string saveFile() const { return (dir.path() / SaveData::DefaultFileName()).string(); }
    // The play time written in the save file; nullopt while there is no file.
    std::optional<int> savedPlayTime() const {
        SaveData::Flush();
        if (!DurableFile::exists(saveFile())) return std::nullopt;
        const SaveMap saved = SaveFile::decode(DurableFile::read(saveFile()));
        return std::stoi(saved.at("play_time"));
    }

    TempDir dir;
    std::unique_ptr<HeadlessRunner> runner;
};

}  // namespace ougon::test
