// One frame of a busy scene: 50 world sprites (half of them moving) and 60 labels, as the frame
// loop runs it, with and without drawing it (offscreen, software renderer).
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/GameRun.h"
#include "base/DevLog.h"
#include "platform/EngineContext.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/SceneManager.h"
#include "platform/Tween.h"
#include "platform/sdl/SdlRenderer.h"

using namespace ougon;

namespace {

constexpr int SPRITES = 50, LABELS = 60;

// Fixture looks these nodes up by path, such as "Field/S0" or "Canvas/L0", so a node renamed here
// has to be renamed there too.
nlohmann::ordered_json busyScene() {
    using J = nlohmann::ordered_json;
    J field = {{"name", "Field"}, {"children", J::array()}};
    field["children"].push_back({{"name", "Background"}, {"sprite", {{"sprite", "Sprites/Field/Background"}, {"order", -100}}}});
    for (int i = 0; i < SPRITES; ++i) {
        // Odd i takes a Human picture and even i an Animal one, numbered 1 to 15: i = 16 gives
        // Animal/A2 and i = 17 gives Human/H3.
        const std::string pic = "Sprites/Shop/" + std::string(i % 2 ? "Human/H" : "Animal/A") + std::to_string(i % 15 + 1);
        // Ten sprites to a row, 40 apart, with rows 60 apart: i = 23 lands at (-60, -180) with
        // order 4977. Each sprite has an order of its own, above the background's -100.
        field["children"].push_back({{"name", "S" + std::to_string(i)},
                                     {"transform", {{"position", {-180 + (i % 10) * 40, -300 + (i / 10) * 60}}, {"scale", 0.5}}},
                                     {"sprite", {{"sprite", pic}, {"order", 5000 - i}, {"flip_x", i % 3 == 0}}}});
    }
    J canvas = {{"name", "Canvas"}, {"canvas", J::object()}, {"children", J::array()}};
    // Three columns of twenty rows, filled row by row from the top: i = 59 lands at (250, -540).
    for (int i = 0; i < LABELS; ++i)
        canvas["children"].push_back(
            {{"name", "L" + std::to_string(i)},
             {"rect", {{"pos", {-250 + (i % 3) * 250, 600 - (i / 3) * 60}}, {"size", {240, 50}}}},
             {"label", {{"text", "<color=#ffd700>" + std::to_string(i * 1234) + "</color> ゴールド"}, {"font_size", 28},
                        {"outline", "#00000080"}}}});
    return {{"nodes", {field, canvas}}};
}

struct Fixture {
    Fixture() {
        DevLog::setQuiet(true);
        Resources::setRoot(OUGON_ASSETS_DIR);
        Input::setScreenSize({750.f, 1334.f});
        SceneManager::instance().setActiveScene(SceneLoader::fromJson("Bench", busyScene(), "bench"));
        Scene& s = *SceneManager::instance().active();
        // Steps of two pick S0, S2 and so on up to S48, 25 tweens in all. The paths are looked up
        // in the active scene, so it has to be set first.
        for (int i = 0; i < SPRITES; i += 2)
            tween::moveX(s.findPath("Field/S" + std::to_string(i)), 200.f, 2.f)->setLoops(-1, LoopType::Yoyo);
        // One frame runs before any timing starts, so work done only on the first frame stays out
        // of the results.
        run.frame(1.0 / 60.0);
    }
    // A label's number grows by 7 a frame: L3 shows 10 in frame 1 and 17 in frame 2.
    void changeTexts(int frame) {
        Scene& s = *SceneManager::instance().active();
        for (int i = 0; i < LABELS; ++i)
            s.findPath("Canvas/L" + std::to_string(i))->label->text = std::to_string(frame * 7 + i) + " ゴールド";
    }
    EngineContext engine;  // made before the scene, gone after it
    GameRun run;
};

void BM_Frame(benchmark::State& state) {
    Fixture f;
    // The step is a fixed 1/60 second however long the iteration really takes, so the scene is
    // advanced by the same amount each time.
    for (auto _ : state) f.run.frame(1.0 / 60.0);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

void BM_FrameRendered(benchmark::State& state) {
    Fixture f;
    // Declared after the fixture, so it is destroyed before the engine and the scene.
    auto renderer = SdlRenderer::offscreen(750, 1334, "");
    SceneManager& sm = SceneManager::instance();
    for (auto _ : state) {
        f.run.frame(1.0 / 60.0);
        renderer->render(*sm.active(), sm.overlay());
    }
}
BENCHMARK(BM_FrameRendered)->Unit(benchmark::kMillisecond);

// Every label's text changes every frame: the worst case of the text cache.
void BM_FrameRenderedNewTexts(benchmark::State& state) {
    Fixture f;
    auto renderer = SdlRenderer::offscreen(750, 1334, "");
    SceneManager& sm = SceneManager::instance();
    int frame = 0;
    for (auto _ : state) {
        f.changeTexts(++frame);
        f.run.frame(1.0 / 60.0);
        renderer->render(*sm.active(), sm.overlay());
    }
}
BENCHMARK(BM_FrameRenderedNewTexts)->Unit(benchmark::kMillisecond);

}  // namespace
