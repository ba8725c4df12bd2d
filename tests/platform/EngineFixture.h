#pragma once
// Shared set-up of the engine tests: fixture assets, an engine context of their own (a fresh
// scene manager, tween manager, pointer, ...), and a controller that records the calls it gets.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "base/AppConfig.h"
#include "base/DevLog.h"
#include "platform/Ads.h"
#include "platform/Audio.h"
#include "platform/Controller.h"
#include "platform/EngineContext.h"
#include "platform/EventSystem.h"
#include "platform/FrameTime.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/SceneManager.h"
#include "platform/Tween.h"

namespace ougon::test {

// Records every hook as "<node name>:<hook>" into one shared log; handlers as "<method>(<arg>)".
class Probe : public Controller {
public:
    static inline std::vector<std::string> log;
    void onCreated() override { note("created"); }
    void onStart() override { note("start"); }
    void onFrame() override { note("frame"); }
    void onBackground() override { note("background"); }
    void onForeground() override { note("foreground"); }
    void onQuit() override { note("quit"); }
    bool invoke(std::string_view method, std::optional<int> arg) override {
        if (method != "ping") return false;
        log.push_back("ping(" + (arg ? std::to_string(*arg) : std::string("-")) + ")");
        return true;
    }

private:
    void note(const char* hook) { log.push_back(node().name + ":" + hook); }
};

// Tests of one engine part that need no scene or assets: an engine context, nothing more.
class WithEngine : public ::testing::Test {
protected:
    EngineContext engine;
};

// Tests of the engine on scenes: the fixture assets, the recording controller, the frame loop.
class EngineTest : public WithEngine {
protected:
    void SetUp() override {
        Resources::setRoot(OUGON_TEST_FIXTURES "/platform/fixtures");
        ControllerRegistry::instance().add<Probe>("Probe");
        DevLog::clearRecent();
        Probe::log.clear();
        AppConfig::get().ads_mode = "finish";
        AppConfig::get().ad_seconds = 5.f;
    }

    // A scene from inline JSON, made active.
    Scene& activate(const char* json_text, std::string name = "Test") {
        auto scene = SceneLoader::fromJson(std::move(name), nlohmann::ordered_json::parse(json_text), "inline");
        SceneManager::instance().setActiveScene(std::move(scene));
        return *SceneManager::instance().active();
    }
    Node& at(const char* path) {
        Node* n = SceneManager::instance().active()->findPath(path);
        EXPECT_NE(n, nullptr) << path;
        return *n;
    }

    // One frame of the loop, in the frame loop's order.
    void frame(float dt = 1.f / 60.f) {
        Time::beginFrame(dt);
        EventSystem::process();
        RewardedVideo::update(dt);
        SceneManager::instance().startPending();
        SceneManager::instance().updateAll();
        TweenManager::instance().update(dt);
        SceneManager::instance().endFrame();
        Input::beginFrame();
    }
    void press(Vec2 p) {
        auto& ps = Input::mutablePointer();
        ps.went_down = ps.held = true;
        ps.delta = {};
        ps.position = p;
        frame();
    }
    void moveTo(Vec2 p) {
        auto& ps = Input::mutablePointer();
        ps.delta = p - ps.position;
        ps.position = p;
        frame();
    }
    void release(Vec2 p) {
        auto& ps = Input::mutablePointer();
        ps.held = false;
        ps.went_up = true;
        ps.position = p;
        frame();
    }
    void tap(Vec2 p) {
        press(p);
        release(p);
    }
    // Screen centre of a node.
    static Vec2 centre(const Node& n) {
        const Rect r = EventSystem::screenRect(n);
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
};

}  // namespace ougon::test
