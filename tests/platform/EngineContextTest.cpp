// The engine context: one at a time, needed by every facade, and fresh when made or reset.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>

#include "base/AppConfig.h"
#include "base/Clock.h"
#include "platform/Ads.h"
#include "platform/Audio.h"
#include "platform/EngineContext.h"
#include "platform/FrameTime.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/System.h"
#include "platform/Tween.h"

namespace ougon {
namespace {

using ::testing::HasSubstr;

// Checks when the engine context may exist and what state it starts with. logicErrorOf turns a
// std::logic_error into its message, and returns a text matching none of the expected ones when
// nothing is thrown, so a missing error fails readably. useEverything changes state behind the
// facades and expectFresh looks for the starting values; the last test runs this pair once across
// a reset and once across two contexts in a row. Both helpers need a living context.
std::string logicErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

TEST(EngineContexts, OneLivesAtATimeAndEveryFacadeNeedsIt) {
    EXPECT_THAT(logicErrorOf([] { Input::screenSize(); }), HasSubstr("no engine context lives"));
    EXPECT_THAT(logicErrorOf([] { SceneManager::instance(); }), HasSubstr("no engine context lives"));
    {
        // The inner block ends this context before the last check, which shows that the facades
        // refuse again afterwards.
        EngineContext first;
        Input::setScreenSize({320.f, 480.f});
        EXPECT_THAT(logicErrorOf([] { EngineContext second; }), HasSubstr("an engine context lives already"));
        EXPECT_EQ(Input::screenSize(), (Vec2{320.f, 480.f})) << "the refused second leaves the first as it was";
    }
    EXPECT_THAT(logicErrorOf([] { Time::deltaTime(); }), HasSubstr("no engine context lives"));
}

// Records what the sounds ask of it, into a list that outlives the backend.
struct StopRecorder : AudioBackend {
    // Not owned: the vector has to outlive the backend, because the stop arrives while the scene
    // is being torn down.
    std::vector<std::string>* calls;
    explicit StopRecorder(std::vector<std::string>* c) : calls(c) {}
    void playEffect(int, const std::string&, float) override {}
    void stopEffects(int) override { calls->push_back("stop effects"); }
    void setEffectVolume(int, float) override {}
    void playMusic(const std::string&, float, bool) override {}
    void setMusicVolume(float) override {}
    void stopMusic() override {}
};

// Leaves something behind in every part of the context.
void useEverything(std::vector<std::string>* backend_calls) {
    Audio::setBackend(std::make_unique<StopRecorder>(backend_calls));
    Input::mutablePointer().held = true;
    Input::setScreenSize({10.f, 20.f});
    Time::beginFrame(0.5f);
    Audio::record("Sounds/SE1");
    System::openUrl("https://ougon.example/");
    System::setOpenUrlHook([](const std::string&) {});
    System::setSafeAreaInsets({1.f, 2.f, 3.f, 4.f});
    RewardedVideo::initialize("test");
    auto scene = std::make_unique<Scene>("Old");
    Node* sounding = scene->root().addChild(std::make_unique<Node>("Sound"));
    // This source never plays, so the one "stop effects" expected later comes from its destruction
    // alone.
    sounding->audio = std::make_unique<AudioSource>();
    scene->root().addChild(std::make_unique<Node>("List"))->setScroll();
    SceneManager::instance().setActiveScene(std::move(scene));
    SceneManager::instance().overlay().addChild(std::make_unique<Node>("Panel"));
    // No tween update follows, so the delayed call is still waiting when the context is reset or
    // ends.
    tween::delayedCall(5.f, [] {});
    // The clock's epoch is decades from the present, so a manual time left in place cannot pass
    // the five second tolerance in expectFresh.
    Clock::setManual(std::chrono::system_clock::time_point{});
}

void expectFresh() {
    EXPECT_FALSE(Input::pointer().held);
    // The starting size, unlike the 10 x 20 set in useEverything.
    EXPECT_EQ(Input::screenSize(), (Vec2{750.f, 1334.f}));
    EXPECT_EQ(Time::frameCount(), 0u);
    EXPECT_TRUE(Audio::history().empty());
    EXPECT_TRUE(System::openedUrls().empty());
    EXPECT_EQ(System::safeAreaInsets(), SafeInsets{});
    EXPECT_FALSE(RewardedVideo::isReady("rewardedVideo"));
    EXPECT_EQ(SceneManager::instance().active(), nullptr);
    EXPECT_EQ(SceneManager::instance().overlay().childCount(), 0u);
    EXPECT_TRUE(Node::withScrollView().empty());
    EXPECT_EQ(TweenManager::instance().count(), 0u);
    EXPECT_LT(std::chrono::abs(Clock::now() - std::chrono::system_clock::now()), std::chrono::seconds(5))
        << "the wall clock is the system's again";
}

TEST(EngineContexts, ANewOrResetContextStartsFreshAfterTheOldTreesWent) {
    AppConfig::get().ads_mode = "finish";
    struct Case {
        const char* how;
        bool reset;  // else a second context after the first ended
    } cases[] = {{"reset", true}, {"a new context", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        std::vector<std::string> backend_calls;
        // A weak pointer sees the old root go without keeping it alive.
        std::weak_ptr<void> old_root;
        {
            EngineContext engine;
            useEverything(&backend_calls);
            old_root = SceneManager::instance().active()->root().aliveToken();
            if (c.reset) {
                // The same context object stays in use, so the fresh state is checked while it
                // still lives.
                engine.reset();
                EXPECT_TRUE(old_root.expired());
                expectFresh();
            }
        }
        EXPECT_TRUE(old_root.expired());
        // An empty list would mean that the backend went before the scene's source could reach it.
        // In the reset case the context also ends after the reset, and that must add no second
        // stop.
        EXPECT_EQ(backend_calls, std::vector<std::string>{"stop effects"})
            << "the old scene's sound stopped on its own backend, before that went";
        if (!c.reset) {
            // Made only after the first context's block has closed, as two cannot live together.
            EngineContext engine;
            expectFresh();
        }
    }
}

}  // namespace
}  // namespace ougon
