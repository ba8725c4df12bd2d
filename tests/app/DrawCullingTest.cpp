// The renderer draws only what shows: the rows of a scroll view outside its clip and text below
// the screen are neither drawn nor laid out; scrolled into view, they are.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/EngineContext.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/SceneManager.h"

#include "platform/sdl/SdlRenderer.h"

namespace ougon {
namespace {

constexpr int kRows = 12;

// A list 300 high of rows 100 high (spacing 10) in the middle of the canvas, and a text far
// below the bottom of the screen.
nlohmann::ordered_json listScene() {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int i = 0; i < kRows; ++i)
        rows.push_back({{"name", "R" + std::to_string(i)},
                        {"rect", {{"anchor_min", {0, 1}}, {"anchor_max", {1, 1}}, {"size", {0, 100}}}},
                        {"label", {{"text", "行 " + std::to_string(i)}, {"font_size", 32}}}});
    return {{"nodes",
             {{{"name", "Canvas"},
               {"canvas", nlohmann::ordered_json::object()},
               {"children",
                {{{"name", "List"},
                  {"rect", {{"size", {400, 300}}}},
                  {"scroll", {{"content", "Content"}, {"spacing", 10}}},
                  {"children", {{{"name", "Content"}, {"children", rows}}}}},
                 {{"name", "Below"},
                  {"rect", {{"size", {400, 100}}, {"pos", {0, -2000}}}},
                  {"label", {{"text", "見えない"}, {"font_size", 32}}}}}}}}}};
}

TEST(DrawCullingTest, TextOutsideTheClipOrTheScreenIsLaidOutOnlyOnceItShows) {
    EngineContext engine;
    SceneManager& scenes = SceneManager::instance();
    scenes.setActiveScene(SceneLoader::fromJson("Culling", listScene(), "inline"));
    Scene& scene = *scenes.active();
    scenes.endFrame();  // lays the list out
    auto renderer = SdlRenderer::offscreen(750, 1334, "");
    renderer->render(scene, scenes.overlay());
    const uint64_t shown = renderer->textRasterisations();
    EXPECT_GE(shown, 3u) << "the rows in the clip";
    EXPECT_LE(shown, 4u) << "and at most one row past its edge";

    scene.findPath("Canvas/List")->scroll->setVerticalNormalizedPosition(0.f);  // the bottom
    scenes.endFrame();
    renderer->render(scene, scenes.overlay());
    EXPECT_GE(renderer->textRasterisations(), shown + 3) << "the last rows, scrolled into view";
    EXPECT_LT(renderer->textRasterisations(), uint64_t(kRows)) << "neither the rows between nor the text below";
    scenes.clear();
}

}  // namespace
}  // namespace ougon
