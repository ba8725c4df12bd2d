// The headless runner end to end on a small scene of its own: a button whose click fades and
// moves a panel, a list that scrolls and clips, sprites drawn by order, checked through dumps and
// a screenshot's pixels; the game state, the background and the quit path.
#include <gtest/gtest.h>

#include <cmath>

#include "app/AppTestSupport.h"
#include "app/HeadlessRunner.h"
#include "app/SceneDump.h"
#include "base/Clock.h"
#include "core/GameData.h"
#include "platform/Ads.h"
#include "platform/Controller.h"
#include "platform/FrameTime.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Tween.h"
#include "platform/sdl/SdlRenderer.h"

namespace ougon {
namespace {

// The test scene's canvas controller: the button fades the panel to half and lifts it by 100
// over 0.5 s; after a second of frames the game state turns TITLE.
class TestSceneController : public Controller {
public:
    // Static because the runner makes the controller itself, so a test holds no pointer to it, and
    // because the counts must still be readable after the runner and its scene are gone.
    static inline int frames = 0, backgrounds = 0, foregrounds = 0, quits = 0;

    void onCreated() override {
        // Each runner's scene starts the counts again, so a test that makes a second runner still
        // expects one quit, not two.
        frames = backgrounds = foregrounds = quits = 0;
        // The game state is global and would otherwise keep the TITLE a previous run ended with.
        GameData::scene = SCENE::LOGO;
    }
    void onStart() override {
        node().find("Button")->button->addListener([this] {
            Node* panel = node().find("Panel");
            tween::fade(panel, 0.5f, 0.5f);
            tween::moveAnchoredY(panel, 100.f, 0.5f, true);
            // The text changes at the click, while the fade and the move take half a second; a
            // test that checks all three has to wait for the slower ones.
            panel->find("Text")->label->text = "押した";
        });
    }
    void onFrame() override {
        ++frames;
        // Counts game time from the frames' steps, so it stands still while the app is in the
        // background and no frames run.
        time_ += Time::deltaTime();
        // Set again on each frame from one second on, so the state stays TITLE and a wait for
        // another state has to time out.
        if (time_ >= 1.f) GameData::scene = SCENE::TITLE;
    }
    void onBackground() override { ++backgrounds; }
    void onForeground() override { ++foregrounds; }
    void onQuit() override { ++quits; }

private:
    float time_ = 0.f;
};

class HeadlessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The controller must be known by name before a test builds its runner, which loads the
        // scene. The runner is left to each test, so that a test can still change the options
        // first.
        ControllerRegistry::instance().add<TestSceneController>("TestSceneController");
        options.data_dir = dir.str();
        options.assets_dir = test::fixtureAssets();
        options.scene = "TestScene";
        options.seed = 1;
    }
    // The dump's entry for the node whose path ends with `path`.
    static nlohmann::ordered_json node(const nlohmann::ordered_json& dump, const std::string& path) {
        // Matches whole path parts: "Panel/Text" finds "Canvas/Panel/Text", but "Row1" does not
        // find "Content/Row10". With several matches the first in the dump's order, depth-first,
        // is returned.
        for (const auto& n : dump["nodes"]) {
            const std::string p = n["path"];
            if (p == path || p.ends_with("/" + path)) return n;
        }
        // An ASSERT macro returns without a value and so cannot stand in a function that returns
        // one. The failure is recorded and the caller gets a null entry.
        ADD_FAILURE() << "no node " << path;
        return {};
    }
    // Compares x, y, width and height in screen pixels, y counted downward from the top, to within
    // half a pixel. The size is asserted first because the four elements are then read by index.
    static void expectRect(const nlohmann::ordered_json& n, float x, float y, float w, float h) {
        ASSERT_EQ(n["rect"].size(), 4u) << n.dump();
        EXPECT_NEAR(n["rect"][0].get<double>(), x, 0.5) << n["path"];
        EXPECT_NEAR(n["rect"][1].get<double>(), y, 0.5) << n["path"];
        EXPECT_NEAR(n["rect"][2].get<double>(), w, 0.5) << n["path"];
        EXPECT_NEAR(n["rect"][3].get<double>(), h, 0.5) << n["path"];
    }
    // For scripts that must succeed. The assertion leaves only this helper, so the test goes on
    // after a failure; tests that expect an error call runScript themselves.
    void run(const std::string& script) {
        const ScriptResult r = runner->runScript(script);
        ASSERT_TRUE(r.ok) << r.error;
    }

    // Members are destroyed in reverse order: the runner goes first and quits while its data
    // directory still exists. Keep the runner declared last.
    test::TempDir dir;
    Options options;
    std::unique_ptr<HeadlessRunner> runner;
};

TEST_F(HeadlessRunnerTest, ClickFadesAndMovesThePanel) {
    runner = std::make_unique<HeadlessRunner>(options);
    // Long enough for the first frames to start the controller and lay the scene out, short of the
    // second after which the state turns TITLE.
    run("wait 0.1\n");
    auto before = runner->dump();
    EXPECT_EQ(before["scene"], "LOGO");
    EXPECT_EQ(before["menu"], "NONE");
    EXPECT_EQ(before["dialog"], "NONE");
    auto panel = node(before, "Canvas/Panel");
    EXPECT_EQ(panel["path"], "Canvas/Panel");
    EXPECT_EQ(panel["active"], true);
    EXPECT_EQ(panel["alpha"], 1.0);
    // The panel is centred on the 750 x 1334 screen: (750 - 300) / 2 = 225 and (1334 - 200) / 2 =
    // 567.
    expectRect(panel, 225, 567, 300, 200);
    EXPECT_EQ(node(before, "Panel/Text")["text"], "まだ");
    EXPECT_EQ(node(before, "Canvas/Button")["interactable"], true);
    EXPECT_EQ(node(before, "Canvas/Disabled")["interactable"], false);
    EXPECT_FALSE(panel.contains("text")) << "only labels have text";

    run("click Button\nwait 1\n");
    auto after = runner->dump();
    panel = node(after, "Canvas/Panel");
    EXPECT_NEAR(panel["alpha"].get<double>(), 0.5, 1e-3);
    // Lifted by 100 with y counted downward: 567 - 100 = 467. The wait of a second outlasts the
    // half-second move.
    expectRect(panel, 225, 467, 300, 200);
    EXPECT_EQ(node(after, "Panel/Text")["text"], "押した");
    EXPECT_NEAR(node(after, "Panel/Text")["alpha"].get<double>(), 0.5, 1e-3) << "opacity is inherited";
}

TEST_F(HeadlessRunnerTest, DumpListsWorldSpritesAndTheOverlay) {
    runner = std::make_unique<HeadlessRunner>(options);
    run("wait 0.05\n");
    const auto d = runner->dump();
    const auto front = node(d, "Field/Front");
    EXPECT_EQ(front["sprite"], "Sprites/Red");
    EXPECT_EQ(front["order"], 10);
    expectRect(front, 275, 167, 200, 200);  // 100 world units at 2 pixels each
    EXPECT_FALSE(node(d, "Canvas")["active"].is_null());
    // Depth-first in sibling order.
    std::vector<std::string> paths;
    for (const auto& n : d["nodes"]) paths.push_back(n["path"]);
    ASSERT_GE(paths.size(), 4u);
    EXPECT_EQ(paths[0], "Field");
    EXPECT_EQ(paths[1], "Field/Front");
    EXPECT_EQ(paths[4], "Canvas");
    // Paths start with the root's own name; the lookup above relies on this when it compares a
    // whole path or one after a slash.
    for (const auto& p : paths) EXPECT_FALSE(p.starts_with("/")) << p;
}

TEST_F(HeadlessRunnerTest, ListScrollsByDragAndClipsItsRows) {
    runner = std::make_unique<HeadlessRunner>(options);
    run("wait 0.05\n");
    expectRect(node(runner->dump(), "Content/Row1"), 125, 817, 500, 100);
    // The finger goes from y 967 to 767, 200 pixels up, and the content follows it one to one:
    // Row1 moves from 817 to 617. The release is where the last move ended and adds nothing.
    run("press 375 967\nmove 375 917\nmove 375 867\nmove 375 767\nrelease 375 767\nwait 0.1\n");
    const auto d = runner->dump();
    expectRect(node(d, "Content/Row1"), 125, 617, 500, 100);
    expectRect(node(d, "Content/Row6"), 125, 1117, 500, 100);

    run("screenshot " + dir.file("list.png") + "\n");
    test::Picture shot(dir.file("list.png"));
    ASSERT_TRUE(shot.ok());
    // Row6 now spans y 1117 to 1217, so without the clip this point would show the row and not the
    // sky.
    const test::Rgb below = shot.at(375, 1150);  // Row6, scrolled below the list's viewport
    EXPECT_EQ(below.g, 206) << "rows outside the viewport are clipped: sky shows";
    // Row3 lies two rows below Row1, from y 817 to 917. The sky has red 135 and blue 235, so the
    // two bounds tell the row from it.
    const test::Rgb row = shot.at(140, 900);  // Row3 inside the viewport
    EXPECT_GT(row.r, 200);
    EXPECT_LT(row.b, 60);
}

TEST_F(HeadlessRunnerTest, ScreenshotDrawsWorldThenUi) {
    runner = std::make_unique<HeadlessRunner>(options);
    run("click Button\nwait 1\nscreenshot " + dir.file("shot.png") + "\n");
    test::Picture shot(dir.file("shot.png"));
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot.width(), 750);
    EXPECT_EQ(shot.height(), 1334);
    // Points and the colours wanted there. The half-opaque white panel over the sky gives (135 +
    // 255) / 2 = 195 for red, and likewise 230 and 245. Its probe at y 480 lies above the panel's
    // old top of 567, so it checks the move as well as the fade.
    struct Probe {
        int x, y;
        test::Rgb want;
        const char* what;
    } probes[] = {
        {700, 700, {135, 206, 235}, "the camera's background"},
        {425, 267, {255, 0, 0}, "the higher order draws over the lower one"},
        {525, 267, {0, 0, 255}, "the lower-order sprite where nothing covers it"},
        {85, 267, {255, 255, 0}, "a flipped sprite shows its right half on the left"},
        {185, 267, {0, 255, 0}, "and its left half on the right"},
        {625, 567, {255, 0, 255}, "a rotated image"},
        {581, 523, {135, 206, 235}, "outside the turned square's edge"},
        // A disabled button fades over what is behind it (the sky here), toned down to 0.8 at most;
        // one the game has greyed itself is not darkened again.
        {125, 567, {173, 205, 218}, "a disabled button is faded"},
        {125, 437, {131, 163, 176}, "a greyed disabled button is faded, not darkened twice"},
        {125, 767, {0, 255, 255}, "a PNG picture"},
        {240, 480, {195, 230, 245}, "the panel at half opacity, moved up"},
    };
    for (const Probe& p : probes) {
        // The tolerance of 4 allows for rounding when colours are blended.
        const test::Rgb got = shot.at(p.x, p.y);
        EXPECT_NEAR(got.r, p.want.r, 4) << p.what;
        EXPECT_NEAR(got.g, p.want.g, 4) << p.what;
        EXPECT_NEAR(got.b, p.want.b, 4) << p.what;
    }
    // The title's text: red "黄金" and white "テスト" with a black outline.
    int red = 0, white = 0, black = 0;
    // Counts pixels close to the pure colours in the strip that holds the title. The sky fits none
    // of the three ranges, nor do most blended edge pixels, and the bounds below are loose enough
    // not to depend on exact letter shapes.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 750; ++x) {
            const test::Rgb c = shot.at(x, y);
            red += c.r > 220 && c.g < 40 && c.b < 40;
            white += c.r > 240 && c.g > 240 && c.b > 240;
            black += c.r < 20 && c.g < 20 && c.b < 20;
        }
    EXPECT_GT(red, 300);
    EXPECT_GT(white, 300);
    EXPECT_GT(black, 300);
}

TEST_F(HeadlessRunnerTest, WaitSceneFollowsTheGameState) {
    runner = std::make_unique<HeadlessRunner>(options);
    run("wait-scene TITLE 5\n");
    // The 5 is a limit, not a duration: the command ends when the state turns TITLE, after about
    // one second.
    EXPECT_NEAR(runner->gameTime(), 1.0, 0.05);
    EXPECT_EQ(runner->dump()["scene"], "TITLE");
    const ScriptResult r = runner->runScript("wait-scene GAME 0.5\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "line 1: wait-scene GAME 0.5: the game state is still TITLE after 0.5 s");
}

TEST_F(HeadlessRunnerTest, NoFramesAndNoGameTimeInTheBackground) {
    runner = std::make_unique<HeadlessRunner>(options);
    run("wait 0.5\n");
    const int frames = TestSceneController::frames;
    const double game_time = runner->gameTime();
    // The game's own clock, which the script moves: the 120 seconds below pass without the test
    // waiting for them.
    const auto wall = Clock::now();
    run("background\nwait 120\nforeground\n");
    EXPECT_EQ(TestSceneController::frames, frames);
    // Exact equality, because no frame may have added even one step.
    EXPECT_DOUBLE_EQ(runner->gameTime(), game_time);
    EXPECT_NEAR(std::chrono::duration<double>(Clock::now() - wall).count(), 120.0, 1e-3)
        << "the wall clock moved on while away";
    EXPECT_EQ(TestSceneController::backgrounds, 1);
    EXPECT_EQ(TestSceneController::foregrounds, 1);
    run("clock -60\nwait 1\n");
    // 120 seconds away, 60 set back and 1 waited make 61 since the first reading.
    EXPECT_NEAR(std::chrono::duration<double>(Clock::now() - wall).count(), 61.0, 1e-3);
}

TEST_F(HeadlessRunnerTest, CommandsThatCannotBeCarriedOut) {
    runner = std::make_unique<HeadlessRunner>(options);
    // The cases share one runner and their order matters: the tap case leaves the app in the
    // background, which the next case needs for its error, and the dump case brings it back for
    // those after it.
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"click Nothing", "line 1: click Nothing: no active node whose path ends with /Nothing"},
        {"click Text", "line 1: click Text: 10 active nodes match: "},
        {"tap 750 10", "line 1: tap 750 10: the point 750 10 is outside the 750x1334 screen"},
        {"wait-scene PLAY", "line 1: wait-scene PLAY: no game state is called PLAY (LOGO, TITLE,"},
        {"foreground", "line 1: foreground: the app is not in the background"},
        {"background\ntap 1 1", "line 2: tap 1 1: the app is in the background"},
        {"background", "line 1: background: the app is in the background already"},
        {"foreground\ndump /no/such/dir/x.json", "line 2: dump /no/such/dir/x.json: cannot write"},
        {"fly 1", "line 1: fly 1: unknown command: fly"},
        {"type abc", "line 1: type abc: no text field has the focus"},
        {"click-text ない", "line 1: click-text ない: no shown control reads \"ない\""},
    };
    for (const Case& c : cases) {
        const ScriptResult r = runner->runScript(c.script);
        EXPECT_FALSE(r.ok) << c.script;
        // The message need only start with the expected text, so lists of nodes or states that
        // follow it may change. Line numbers count from 1 in each script.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
    }
}

TEST_F(HeadlessRunnerTest, AFontThatCannotBeOpenedFailsTheScreenshot) {
    options.font = dir.file("missing.otf");
    runner = std::make_unique<HeadlessRunner>(options);
    const ScriptResult r = runner->runScript("wait 0.1\nscreenshot " + dir.file("x.png") + "\n");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("line 2: screenshot"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("missing.otf"), std::string::npos) << r.error;
}

TEST_F(HeadlessRunnerTest, QuitTakesTheNormalPathOnce) {
    runner = std::make_unique<HeadlessRunner>(options);
    run("wait 0.1\nquit\n");
    EXPECT_EQ(TestSceneController::quits, 1);
    const ScriptResult after = runner->runScript("wait 1\n");
    EXPECT_EQ(after.error, "line 1: wait 1: the app has quit");
    // Neither an explicit quit nor the destructor may send the controller a second one after the
    // script's own.
    runner->quit();
    runner.reset();
    EXPECT_EQ(TestSceneController::quits, 1);

    runner = std::make_unique<HeadlessRunner>(options);
    run("wait 0.1\n");
    runner.reset();  // a script that ends without quit: the runner quits on the way out
    EXPECT_EQ(TestSceneController::quits, 1);
}

TEST_F(HeadlessRunnerTest, RewardedVideoStandInCanBeSeenAndSkipped) {
    options.ad_seconds = 2;
    runner = std::make_unique<HeadlessRunner>(options);
    // Must follow the runner's construction, since the initialisation belongs to the run and goes
    // with it.
    RewardedVideo::initialize("test");
    std::vector<AdResult> results;
    ASSERT_TRUE(RewardedVideo::show("rewardedVideo", [&](AdResult r) { results.push_back(r); }, {"", "Skip", "{}"}));
    run("wait 0.5\nscreenshot " + dir.file("ad.png") + "\n");
    const auto d = runner->dump();
    const std::string skip = "Overlay/" + std::string(RewardedVideo::kPanelName) + "/Skip";
    EXPECT_EQ(node(d, skip)["interactable"], true);
    EXPECT_EQ(node(d, skip + "/Text")["text"], "Skip");
    test::Picture shot(dir.file("ad.png"));
    ASSERT_TRUE(shot.ok());
    // The sky's green at this point would be 206.
    EXPECT_LT(shot.at(700, 700).g, 40) << "the stand-in covers the scene";

    run("click Skip\n");
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Skipped});
    run("wait 0.1\n");
    const auto gone = runner->dump();
    for (const auto& n : gone["nodes"])
        EXPECT_FALSE(n["path"].get<std::string>().starts_with("Overlay/" + std::string(RewardedVideo::kPanelName)))
            << "the stand-in is gone";

    ASSERT_TRUE(RewardedVideo::show("rewardedVideo", [&](AdResult r) { results.push_back(r); }));
    // Just past the two seconds of the countdown. The list already holds the skipped result, hence
    // the look at its last element.
    run("wait 2.1\n");
    EXPECT_EQ(results.back(), AdResult::Finished) << "--ad-seconds of countdown";
}

TEST_F(HeadlessRunnerTest, AScriptThatEndsOrFailsDuringAVideoTearsDownCleanly) {
    // The video's panel lives in the scenes' overlay: the runner's teardown must not touch it
    // after the scenes are gone.
    const struct {
        const char* script;
        bool ok;
    } cases[] = {{"wait 0.5\n", true}, {"wait 0.5\nclick NoSuchNode\n", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Far longer than the script's half second, so the video is still showing when the runner
        // is torn down.
        options.ad_seconds = 30;
        runner = std::make_unique<HeadlessRunner>(options);
        RewardedVideo::initialize("test");
        ASSERT_TRUE(RewardedVideo::show("rewardedVideo", [](AdResult) {}));
        EXPECT_EQ(bool(runner->runScript(c.script)), c.ok);
        EXPECT_TRUE(RewardedVideo::showing());
        runner.reset();
        EXPECT_EQ(TestSceneController::quits, 1);
        runner = std::make_unique<HeadlessRunner>(options);
        EXPECT_FALSE(RewardedVideo::showing()) << "the next run starts without the showing";
        // Needed before the next round: assigning a new runner would build it while the old one
        // still lives, and a second runner at a time is refused.
        runner.reset();
    }
}

TEST_F(HeadlessRunnerTest, OneRunnerAtATimeAndEachStartsAfresh) {
    runner = std::make_unique<HeadlessRunner>(options);
    RewardedVideo::initialize("test");
    run("wait 0.1\n");
    std::string refused = "(nothing thrown)";
    // The constructor itself must throw; if it does not, the text set above appears in the failure
    // message.
    try {
        HeadlessRunner second(options);
    } catch (const std::logic_error& e) {
        refused = e.what();
    }
    EXPECT_NE(refused.find("an engine context lives already"), std::string::npos) << refused;
    run("wait 0.1\n");  // the first runs on
    runner.reset();

    runner = std::make_unique<HeadlessRunner>(options);
    EXPECT_EQ(Time::frameCount(), 0u);
    EXPECT_FALSE(RewardedVideo::isReady("rewardedVideo")) << "the video's initialisation went with the last run";
}

TEST_F(HeadlessRunnerTest, TextIsRasterisedOnlyWhenItChanges) {
    runner = std::make_unique<HeadlessRunner>(options);
    run("wait 0.05\n");
    // A renderer of the test's own, with nothing cached yet. No frames run between its renders, so
    // the count changes only through what the test changes.
    auto renderer = SdlRenderer::offscreen(750, 1334, "");
    Scene& scene = *SceneManager::instance().active();
    Node& overlay = SceneManager::instance().overlay();
    renderer->render(scene, overlay);
    const uint64_t first = renderer->textRasterisations();
    EXPECT_GT(first, 0u);
    renderer->render(scene, overlay);
    EXPECT_EQ(renderer->textRasterisations(), first) << "an unchanged frame makes no text";

    Node* panel = scene.findPath("Canvas/Panel");
    panel->group->alpha = 0.3f;
    renderer->render(scene, overlay);
    EXPECT_EQ(renderer->textRasterisations(), first) << "a fade only changes the drawing";

    scene.findPath("Canvas/Panel/Text")->label->text = "変わった";
    renderer->render(scene, overlay);
    // One changed label costs exactly one rasterisation; the other texts are reused.
    EXPECT_EQ(renderer->textRasterisations(), first + 1);
    scene.findPath("Canvas/Title")->label->color = Color{0.f, 1.f, 0.f, 1.f};
    renderer->render(scene, overlay);
    EXPECT_EQ(renderer->textRasterisations(), first + 1) << "a new colour is drawn with the same letters";
}

}  // namespace
}  // namespace ougon
