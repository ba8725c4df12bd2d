// Audio sources over a backend, and the desktop system services.

#include "platform/Audio.h"
#include "platform/System.h"

#include "EngineFixture.h"

namespace ougon::test {
namespace {

// Checks what audio sources ask of their backend and what the system services report. Calls turns
// most requests into text in a vector owned by the test, so plays, volume changes and stops can be
// compared as one ordered list, even the stops made while sources are being destroyed. Its
// setEffectVolume writes nothing, so a volume set on an effect source shows only in the next
// effect played. The AudioSources tests run on the scene fixture with its frame loop, while the
// SystemServices tests need no more than an engine context.
struct Calls : AudioBackend {
    std::vector<std::string>* out;
    explicit Calls(std::vector<std::string>* o) : out(o) {}
    void playEffect(int, const std::string& clip, float v) override { out->push_back("effect " + clip + " " + std::to_string(v)); }
    void stopEffects(int) override { out->push_back("stop effects"); }
    void setEffectVolume(int, float) override {}
    void playMusic(const std::string& clip, float, bool loop) override {
        out->push_back("music " + clip + (loop ? " loop" : ""));
    }
    void setMusicVolume(float v) override { out->push_back("music volume " + std::to_string(v)); }
    void stopMusic() override { out->push_back("stop music"); }
};

class AudioSources : public EngineTest {
protected:
    void TearDown() override {
        // The backend points at a vector local to the test body, which is already gone here.
        // Dropping the backend now means that sources still in the scene cannot write to that
        // vector when the context ends after TearDown.
        Audio::setBackend(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(AudioSources, PlaysThroughTheBackendRecordsAndStopsOnlyItsOwnMusic) {
    std::vector<std::string> calls;
    Audio::setBackend(std::make_unique<Calls>(&calls));
    {
        AudioSource se;
        se.clips = {"Sounds/SE0", "Sounds/SE1"};
        se.setVolume(1.5f);  // clamped
        // The argument is an index into clips, so 1 picks the second one, SE1. It plays at the
        // clamped volume 1.
        se.playOneShot(1);
        se.playOneShot(7);  // no such clip: nothing
        AudioSource bgm;
        bgm.clip = "Sounds/BGM";
        bgm.loop = true;
        bgm.play();
        // Once music plays, a new volume reaches the backend at once, as its own call.
        bgm.setVolume(0.5f);
        // The marker separates the calls made by the sources in use from those made by their
        // destructors.
        calls.push_back("--");
    }  // bgm goes first and stops the music; se then stops only its effects
    // Each destructor asks for its effects to stop, but only bgm, which started the music, asks
    // for the music to stop. std::to_string prints six decimals, hence 1.000000.
    EXPECT_EQ(calls, (std::vector<std::string>{"effect Sounds/SE1 1.000000", "music Sounds/BGM loop",
                                               "music volume 0.500000", "--", "stop effects", "stop music",
                                               "stop effects"}));
    // Effects and music share one history in the order played, and the refused index 7 left no
    // entry.
    EXPECT_EQ(Audio::history(), (std::deque<std::string>{"Sounds/SE1", "Sounds/BGM"}));
    // Two entries are there already, so this goes past the limit by twelve.
    for (size_t i = 0; i < Audio::kHistoryLimit + 10; ++i) Audio::record("Sounds/SE2");
    EXPECT_EQ(Audio::history().size(), Audio::kHistoryLimit);
}

TEST_F(AudioSources, PlayOnStartPlaysOnceOnTheFirstFrame) {
    activate(R"({"nodes": [{"name": "Bgm", "audio": {"clip": "Sounds/BGM", "loop": true, "play_on_start": true}}]})");
    frame();
    // A second frame would add a second entry if the start were repeated.
    frame();
    EXPECT_EQ(Audio::history(), (std::deque<std::string>{"Sounds/BGM"}));
}

using SystemServices = WithEngine;

TEST_F(SystemServices, UrlsGoThroughTheHookAndAreRecorded) {
    System::clearOpenedUrls();
    std::vector<std::string> opened;
    System::setOpenUrlHook([&](const std::string& u) { opened.push_back(u); });
    System::openUrl("https://ougon.example/support.html");
    // Without a hook the next URL is still recorded: opened stays at one entry while openedUrls
    // reaches two.
    System::setOpenUrlHook(nullptr);
    System::openUrl("https://ougon.example/");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://ougon.example/support.html"}));
    EXPECT_EQ(System::openedUrls().size(), 2u);
    EXPECT_EQ(System::openedUrls().back(), "https://ougon.example/");
}

TEST_F(SystemServices, SafeAreaIsTheViewportLessTheInsetsSet) {
    Input::setScreenSize({400.f, 800.f});
    EXPECT_EQ(System::safeArea(), (Rect{0.f, 0.f, 400.f, 800.f}));
    struct Case {
        // The order is left, top, right, bottom. In the second case the width is 400 - 10 - 20 =
        // 370, the height 800 - 132 - 34 = 634, and the bottom inset 34 becomes the origin's y.
        SafeInsets insets;
        Rect area;  // origin bottom left
    };
    for (const Case& c : {
             Case{{0.f, 40.f, 0.f, 40.f}, {0.f, 40.f, 400.f, 720.f}},
             Case{{10.f, 132.f, 20.f, 34.f}, {10.f, 34.f, 370.f, 634.f}},  // a notch on top, a bar below
             Case{{-5.f, 0.f, 0.f, 0.f}, {0.f, 0.f, 400.f, 800.f}},        // negative insets are none
             Case{{0.f, 500.f, 0.f, 400.f}, {0.f, 0.f, 400.f, 800.f}},     // nothing left: the whole viewport
         }) {
        System::setSafeAreaInsets(c.insets);
        EXPECT_EQ(System::safeArea(), c.area) << c.insets.left << "," << c.insets.top;
    }
    // The insets stay as the viewport changes size.
    System::setSafeAreaInsets({0.f, 132.f, 0.f, 0.f});
    Input::setScreenSize({1125.f, 2436.f});
    // Only the top is inset, so y stays 0 and the height is 2436 - 132 = 2304.
    EXPECT_EQ(System::safeArea(), (Rect{0.f, 0.f, 1125.f, 2304.f}));
}

TEST_F(SystemServices, InsetsOfTheOutputBecomeTheViewportsLessItsLetterbox) {
    struct Case {
        SafeInsets of_output;
        Vec2 output;
        Rect viewport;  // x, y top left
        SafeInsets of_viewport;
    };
    // Each side loses the width of its bar. In the second case the bars are 100 left and 1000 -
    // 100 - 700 = 200 right, giving 30 - 100 = -70 and 50 - 200 = -150; the negative values are
    // kept. In the third the bars are 40 and 60, which leaves 20 on top and 0 below.
    for (const Case& c : {
             Case{{0.f, 132.f, 0.f, 102.f}, {750.f, 1334.f}, {0.f, 0.f, 750.f, 1334.f}, {0.f, 132.f, 0.f, 102.f}},
             // Letterboxed left and right: the bars eat into the side insets.
             Case{{30.f, 0.f, 50.f, 0.f}, {1000.f, 1000.f}, {100.f, 0.f, 700.f, 1000.f}, {-70.f, 0.f, -150.f, 0.f}},
             // Letterboxed top and bottom, unevenly.
             Case{{0.f, 60.f, 0.f, 60.f}, {400.f, 1000.f}, {0.f, 40.f, 400.f, 900.f}, {0.f, 20.f, 0.f, 0.f}},
         }) {
        EXPECT_EQ(viewportInsets(c.of_output, c.output, c.viewport), c.of_viewport)
            << c.viewport.x << "," << c.viewport.y << " " << c.viewport.w << "x" << c.viewport.h;
    }
}

}  // namespace
}  // namespace ougon::test
