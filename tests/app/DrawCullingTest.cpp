// The renderer draws only what shows: the rows of a scroll view outside its clip and text below
// the screen are neither drawn nor laid out; scrolled into view, they are. What a later opaque
// part of the UI wholly covers is neither drawn nor rasterised, and the picture stays the one
// drawing everything in order gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppTestSupport.h"
#include "platform/EngineContext.h"
#include "platform/Node.h"
#include "platform/Resources.h"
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

// A white screen, a picture and a text in its lower half, and over them a cover: a flat colour
// or an opaque picture, `height` high from the bottom, at `alpha`.
nlohmann::ordered_json coveredScene(const nlohmann::ordered_json& cover_image, float height, float alpha) {
    const auto bottom = [](float y, float w, float h) {
        return nlohmann::ordered_json{{"anchor", {0.5, 0}}, {"pivot", {0.5, 0}}, {"pos", {0, y}}, {"size", {w, h}}};
    };
    return {{"nodes",
             {{{"name", "Canvas"},
               {"canvas", nlohmann::ordered_json::object()},
               {"children",
                {{{"name", "Back"}, {"rect", {{"stretch", true}}}, {"image", {{"color", "#ffffff"}}}},
                 {{"name", "Picture"}, {"rect", bottom(250, 200, 200)}, {"image", {{"sprite", "Sprites/Red"}}}},
                 {{"name", "Text"},
                  {"rect", bottom(400, 100, 40)},
                  {"label", {{"text", "下の字"}, {"font_size", 32}, {"color", "#0000ff"}}}},
                 {{"name", "Cover"},
                  {"rect", bottom(0, 750, height)},
                  {"group", {{"alpha", alpha}}},
                  {"image", cover_image}}}}}}}};
}

TEST(DrawCullingTest, WhatAnOpaqueCoverHidesIsNotDrawnAndThePictureIsTheSame) {
    EngineContext engine;
    Resources::setRoot(test::fixtureAssets());
    const nlohmann::ordered_json black = {{"color", "#000000"}};
    const nlohmann::ordered_json panel = {{"sprite", "Sprites/Panel"}};
    struct Case {
        const char* what;
        nlohmann::ordered_json cover;
        float height, alpha;
        bool hidden;  // the picture and the text under the cover
    } cases[] = {
        {"a flat colour over the whole screen", black, 2000, 1.f, true},
        {"the same, fading", black, 2000, 0.5f, false},
        {"an opaque picture over the lower half", panel, 700, 1.f, true},
        {"one the picture and the text reach out of", panel, 300, 1.f, false},
    };
    SceneManager& scenes = SceneManager::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scenes.setActiveScene(SceneLoader::fromJson("Covered", coveredScene(c.cover, c.height, c.alpha), "inline"));
        Scene& scene = *scenes.active();
        scenes.endFrame();
        // Pixels, pictures rasterised and texts laid out by a new renderer's first frame.
        const auto draw = [&] {
            auto renderer = SdlRenderer::offscreen(300, 534, "");
            renderer->render(scene, scenes.overlay());
            return std::make_tuple(renderer->pixels()->rgba, renderer->caches().picture_loads, renderer->textRasterisations());
        };
        const auto [pixels, loads, texts] = draw();
        for (const char* path : {"Canvas/Picture", "Canvas/Text"}) scene.findPath(path)->setActive(false);
        scenes.endFrame();
        const auto [without, loads_without, texts_without] = draw();
        if (c.hidden) {
            EXPECT_EQ(pixels, without) << "the picture drawn in order";
            EXPECT_EQ(loads, loads_without) << "the covered picture is not rasterised";
            EXPECT_EQ(texts, 0u) << "nor the covered text laid out";
        } else {
            EXPECT_NE(pixels, without) << "what shows is drawn";
            EXPECT_GT(loads, loads_without);
            EXPECT_GT(texts, 0u);
        }
        if (c.height > 1000 && c.alpha == 1.f) {
            const std::vector<uint8_t>& p = pixels;
            for (size_t i = 0; i < p.size(); i += 4)
                ASSERT_EQ(std::vector<uint8_t>(p.begin() + long(i), p.begin() + long(i) + 4),
                          (std::vector<uint8_t>{0, 0, 0, 255}))
                    << "pixel " << i / 4 << ": the frame is the cover's colour";
        }
    }
    scenes.clear();
}

}  // namespace
}  // namespace ougon
