// What does not move is drawn once into the still layer and copied, and the world under an opaque
// panel is not drawn: neither changes a pixel. Each frame is compared with the first frame of a
// new renderer, which draws every sprite in order (no layer has formed yet).
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "app/AppTestSupport.h"
#include "platform/EngineContext.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/SceneManager.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/StillLayer.h"

namespace ougon {
namespace {

constexpr int kWidth = 300, kHeight = 534;

nlohmann::ordered_json sprite(const char* name, const char* picture, int order, float x, float y, float scale) {
    return {{"name", name},
            {"transform", {{"position", {x, y}}, {"scale", scale}}},
            {"sprite", {{"sprite", picture}, {"order", order}}}};
}

// A backdrop, a sprite that moves and a still one drawn over it where they overlap, a still one
// apart, one wholly under the panel, and a panel with rounded corners over the lower part.
nlohmann::ordered_json fieldScene() {
    return {{"camera", {{"position", {0, 0, -10}}, {"half_height", 333.5}, {"background", "#336699"}}},
            {"nodes",
             {sprite("Back", "Sprites/Flag", -10, 0, 100, 4.f), sprite("Mover", "Sprites/Cyan", 0, -60, 60, 1.f),
              sprite("Over", "Sprites/Red", 5, -30, 60, 0.8f), sprite("Apart", "Sprites/Blue", 5, 100, 200, 0.5f),
              sprite("Under", "Sprites/Red", 6, 0, -250, 0.4f),
              {{"name", "Canvas"},
               {"canvas", nlohmann::ordered_json::object()},
               {"children",
                {{{"name", "Panel"},
                  {"rect", {{"anchor", {0.5, 0}}, {"pivot", {0.5, 0}}, {"size", {700, 420}}}},
                  {"image", {{"sprite", "Sprites/Panel"}}}}}}}}}};
}

class StillLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::setRoot(test::fixtureAssets());
        SceneManager& scenes = SceneManager::instance();
        scenes.setActiveScene(SceneLoader::fromJson("Still", fieldScene(), "inline"));
        scene = scenes.active();
        scenes.endFrame();
        renderer = SdlRenderer::offscreen(kWidth, kHeight, "");
    }
    void TearDown() override { SceneManager::instance().clear(); }

    std::vector<uint8_t> frame(SdlRenderer& r) {
        r.render(*scene, SceneManager::instance().overlay());
        return r.pixels()->rgba;
    }
    // The frame as drawn without a layer: by a renderer that has drawn nothing before.
    std::vector<uint8_t> reference() {
        auto fresh = SdlRenderer::offscreen(kWidth, kHeight, "");
        return frame(*fresh);
    }
    Node& node(const char* path) { return *scene->findPath(path); }

    EngineContext engine;
    Scene* scene = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(StillLayerTest, EveryFrameIsTheFrameDrawnInOrder) {
    const std::vector<uint8_t> first = frame(*renderer);
    for (int i = 0; i < StillLayer::STILL_FRAMES + 5; ++i)
        ASSERT_EQ(frame(*renderer), first) << "frame " << i << ", as the layer forms";

    struct Change {
        const char* what;
        std::function<void(Node&)> apply;
        const char* path;
    };
    const Change changes[] = {
        {"the sprite under another moves", [](Node& n) { n.transform.position.x += 7.f; }, "Mover"},
        {"a still sprite moves", [](Node& n) { n.transform.position.y -= 5.f; }, "Apart"},
        {"a still sprite is tinted", [](Node& n) { n.sprite->color = {1.f, 0.5f, 0.5f, 0.8f}; }, "Back"},
        {"a still sprite is hidden", [](Node& n) { n.setActive(false); }, "Apart"},
        {"the panel goes", [](Node& n) { n.setActive(false); }, "Canvas/Panel"},
    };
    for (const Change& c : changes) {
        c.apply(node(c.path));
        for (int i = 0; i < StillLayer::STILL_FRAMES + 2; ++i) ASSERT_EQ(frame(*renderer), reference()) << c.what << ", frame " << i;
    }
    scene->camera.position.x += 40.f;
    for (int i = 0; i < StillLayer::STILL_FRAMES + 2; ++i) ASSERT_EQ(frame(*renderer), reference()) << "the camera moved, frame " << i;
}

TEST(StillLayerChoice, StillAfterItsFramesUnlessSomethingMovingIsDrawnBelowIt) {
    StillLayer layer(nullptr);
    int keys[5];
    const auto at = [&](int key, float x, float y) {
        QuadDraw d;
        d.to_screen = Affine::translate({x, y});
        return StillLayer::Sprite{&keys[key], d, {x, y, 10.f, 10.f}};
    };
    std::vector<bool> still;
    for (int i = 0; i <= StillLayer::STILL_FRAMES; ++i) {
        // In drawing order: a still one, one that moves, a still one over it, one apart, and a
        // still one under the one that moves (drawn before it).
        still = layer.choose({at(0, 0, 0), at(1, float(i), 0), at(2, 5, 5), at(3, 100, 100)});
        if (i + 1 == StillLayer::STILL_FRAMES) {
            EXPECT_FALSE(still[0]) << "not before its frames";
        }
    }
    EXPECT_TRUE(still[0]) << "drawn the same way for its frames, and first";
    EXPECT_FALSE(still[1]) << "it moves";
    EXPECT_FALSE(still[2]) << "still, but drawn over one that moves";
    EXPECT_TRUE(still[3]) << "still and apart";

    still = layer.choose({at(0, 1, 0), at(1, 50, 0), at(2, 5, 5), at(3, 100, 100)});
    EXPECT_FALSE(still[0]) << "moved: it waits its frames again";
    EXPECT_FALSE(still[2]) << "now over that one";
    still = layer.choose({at(3, 100, 100)});
    EXPECT_TRUE(still[0]) << "others gone";
    still = layer.choose({at(0, 1, 0), at(3, 100, 100)});
    EXPECT_FALSE(still[0]) << "gone a frame, its frames start again";
}

}  // namespace
}  // namespace ougon
