// The engine model without rendering: one frame of a scene with 50 world sprites and 60 labels
// (a scrolling list of rows, a few running tweens), the UI hit test, and building template rows.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "platform/EngineContext.h"
#include "platform/EventSystem.h"
#include "platform/FrameTime.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/SceneManager.h"
#include "platform/Tween.h"

namespace ougon {
namespace {

using json = nlohmann::ordered_json;

// A shop-like row: a picture, a name label and a button with a price label.
json rowJson(int i) {
    json row = json::parse(R"({"rect": {"anchor_min": [0, 1], "anchor_max": [1, 1], "size": [-20, 150]},
      "image": {"color": "#ffffff"}, "children": [
        {"name": "Name", "rect": {"stretch": true}, "label": {"text": "Lv1 ネコ", "align": "left"}},
        {"name": "Button", "rect": {"anchor": [1, 0.5], "size": [150, 60]}, "image": {}, "button": {},
         "children": [{"name": "Gold", "rect": {"stretch": true}, "label": {"text": "1.234A"}}]}]})");
    row["name"] = "Row" + std::to_string(i);
    return row;
}

std::unique_ptr<Scene> benchScene() {
    json scene = json::parse(R"({"nodes": [{"name": "Field", "children": []},
      {"name": "Canvas", "canvas": {}, "children": [
        {"name": "List", "rect": {"size": [700, 900]}, "image": {},
         "scroll": {"content": "Content", "spacing": 10},
         "children": [{"name": "Content", "children": []}]}]}]})");
    json& field = scene["nodes"][0]["children"];
    for (int i = 0; i < 50; ++i)
        field.push_back({{"name", "S" + std::to_string(i)},
                         {"transform", {{"position", {i * 7 - 175, i % 10 * 30 - 150}}}},
                         {"sprite", {{"order", 5000 - i}}}});
    json& rows = scene["nodes"][1]["children"][0]["children"][0]["children"];
    for (int i = 0; i < 30; ++i) rows.push_back(rowJson(i));  // 2 labels a row: 60 labels
    auto s = SceneLoader::fromJson("Bench", scene, "bench");
    for (Node* n : s->allNodes())
        if (n->sprite) n->sprite->sprite = SpriteRef{"Sprites/Bench", {120.f, 120.f}};
    return s;
}

void BM_EngineFrameWithoutRendering(benchmark::State& state) {
    EngineContext engine;
    Input::setScreenSize({750.f, 1334.f});
    SceneManager::instance().setActiveScene(benchScene());
    Scene& scene = *SceneManager::instance().active();
    Node* list = scene.findPath("Canvas/List");
    for (auto _ : state) {
        // The kind of per-frame work the game adds: a pulse and a label rewrite.
        tween::scale(list, {1.01f, 1.01f}, 0.05f);
        scene.findPath("Canvas/List/Content/Row3/Name")->label->text = "Lv2 ネコ";
        Time::beginFrame(1.f / 60.f);
        Input::beginFrame();
        EventSystem::process();
        SceneManager::instance().startPending();
        SceneManager::instance().updateAll();
        TweenManager::instance().update(1.f / 60.f);
        SceneManager::instance().endFrame();
    }
}
BENCHMARK(BM_EngineFrameWithoutRendering);

void BM_HitTest(benchmark::State& state) {
    EngineContext engine;
    Input::setScreenSize({750.f, 1334.f});
    SceneManager::instance().setActiveScene(benchScene());
    SceneManager::instance().endFrame();
    float y = 300.f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(EventSystem::hit({600.f, y}));
        y = y > 1000.f ? 300.f : y + 13.f;
    }
}
BENCHMARK(BM_HitTest);

void BM_BuildRowFromJson(benchmark::State& state) {
    EngineContext engine;
    const json row = rowJson(0);
    for (auto _ : state) benchmark::DoNotOptimize(SceneLoader::build(row, "bench", true));
}
BENCHMARK(BM_BuildRowFromJson);

}  // namespace
}  // namespace ougon
