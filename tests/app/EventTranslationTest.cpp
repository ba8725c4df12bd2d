// SDL's events as the game sees them: pointer positions inside the letterboxed viewport, touches
// counted once, and which window and system events send the app to the background.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/EngineContext.h"
#include "platform/Input.h"
#include "platform/PointerFeed.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace ougon {
namespace {

// A 500 x 800 point window on a 2x screen; the 9:16 viewport is letterboxed left and right.
const EventMapping MAP{{500, 800}, {1000, 1600}, {50, 0, 900, 1600}};

class EventTranslationTest : public ::testing::Test {
protected:
    std::vector<AppEvent> send(const SDL_Event& e) {
        std::vector<AppEvent> out;
        translateEvent(e, MAP, feed, out);
        return out;
    }
    SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
        return e;
    }
    EngineContext engine;
    PointerFeed feed;
};

TEST_F(EventTranslationTest, MousePositionsAreViewportPixels) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    feed.beginFrame();
    EXPECT_TRUE(Input::pointer().went_down);
    EXPECT_EQ(Input::pointer().position, (Vec2{150, 400})) << "points to pixels, minus the letterbox";

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 110;
    motion.motion.y = 200;
    send(motion);
    feed.beginFrame();
    EXPECT_EQ(Input::pointer().delta, (Vec2{20, 0}));

    send(mouseButton(SDL_MOUSEBUTTONUP, 110, 200));
    feed.beginFrame();
    EXPECT_TRUE(Input::pointer().went_up);
}

TEST_F(EventTranslationTest, IgnoredPresses) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 200));  // on the letterbox bar
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_RIGHT));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));  // a touch, as a mouse
    feed.beginFrame();
    EXPECT_FALSE(Input::pointer().went_down);
}

TEST_F(EventTranslationTest, TouchesUseTheirFinger) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    send(e);
    feed.beginFrame();
    EXPECT_TRUE(Input::pointer().went_down);
    EXPECT_TRUE(Input::pointer().is_touch);
    EXPECT_EQ(Input::pointer().finger, 7);
    EXPECT_EQ(Input::pointer().position, (Vec2{450, 400}));
}

TEST_F(EventTranslationTest, LifeCycle) {
    const auto window = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return send(e);
    };
    const auto app = [&](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return send(e);
    };
    using V = std::vector<AppEvent>;
    EXPECT_EQ(window(SDL_WINDOWEVENT_MINIMIZED), V{AppEvent::Background});
    EXPECT_EQ(window(SDL_WINDOWEVENT_HIDDEN), V{AppEvent::Background});
    EXPECT_EQ(window(SDL_WINDOWEVENT_RESTORED), V{AppEvent::Foreground});
    EXPECT_EQ(window(SDL_WINDOWEVENT_SHOWN), V{AppEvent::Foreground});
    EXPECT_EQ(window(SDL_WINDOWEVENT_FOCUS_LOST), V{}) << "losing the focus keeps the game running";
    EXPECT_EQ(window(SDL_WINDOWEVENT_FOCUS_GAINED), V{});
    EXPECT_EQ(app(SDL_APP_WILLENTERBACKGROUND), V{AppEvent::Background});
    EXPECT_EQ(app(SDL_APP_DIDENTERFOREGROUND), V{AppEvent::Foreground});
    EXPECT_EQ(app(SDL_QUIT), V{AppEvent::Quit});
    EXPECT_EQ(app(SDL_APP_TERMINATING), V{AppEvent::Quit});
}

// Through SDL itself, which maps touches into the renderer's viewport as they come in: after a
// frame drawn into the letterboxed viewport, a touch is still where it was on the window, and one
// on the letterbox is still seen as one.
TEST(EventsThroughSdl, TouchesAfterAFrameAreWherePlayersPutThem) {
    EngineContext engine;
#if defined(__SANITIZE_ADDRESS__)
    // The display's drivers (EGL, Mesa) that a window loads keep allocations the leak checker
    // counts against the test; the release suite runs it.
    GTEST_SKIP() << "a window's display drivers under the leak checker";
#endif
    SdlWindow window("ougon test");
    SDL_SetWindowSize(window.handle(), 1000, 300);  // wider than any layout: bars left and right
    auto renderer = SdlRenderer::forWindow(window.handle(), "");
    const Vec2 out = renderer->outputSize();
    const Rect vp = renderer->viewport();
    ASSERT_GT(vp.x, 0.f) << "letterboxed left and right";
    const SDL_Rect drawn{int(vp.x), int(vp.y), int(vp.w), int(vp.h)};
    SDL_RenderSetViewport(SDL_GetRenderer(window.handle()), &drawn);  // as a frame leaves it
    renderer->present();

    const auto touch = [&](float x, float y) {
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.fingerId = 1;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
        PointerFeed feed;
        window.poll(feed, renderer->viewport());
        Input::mutablePointer() = PointerState{};
        feed.beginFrame();
        return Input::pointer();
    };
    const PointerState in = touch(0.4f, 0.25f);
    EXPECT_TRUE(in.went_down);
    EXPECT_NEAR(in.position.x, 0.4f * out.x - vp.x, 1.f);
    EXPECT_NEAR(in.position.y, 0.25f * out.y - vp.y, 1.f);
    EXPECT_FALSE(touch(0.05f, 0.5f).went_down) << "on the letterbox";
}

}  // namespace
}  // namespace ougon
