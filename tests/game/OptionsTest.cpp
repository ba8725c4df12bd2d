// The options screen: the volume sliders change the sound at once and reach the save file, the
// link buttons open the product's pages, the language choice changes every text at once and is
// kept, and in development mode the game-speed and save-delete buttons work; outside it they stay
// hidden.
#include <string>

#include "game/GameTestSupport.h"

#include "BuildSettings.h"
#include "core/Const.h"
#include "data/UserData.h"
#include "platform/EventSystem.h"
#include "platform/SceneManager.h"
#include "platform/System.h"
#include "screens/OptionController.h"
#include "text/Texts.h"

namespace ougon::test {
namespace {

const std::string kContent = onCanvas(Const::CANVAS_OPTION_PATH) + "/ScrollView/OptionContent/";

class OptionsTest : public GameTest {
protected:
    void playAndOpenOptions(bool dev) {
        Options o = options("GameScene");
        o.dev = dev;
        start(o);
        run("wait-scene TITLE\ntap 375 700\nwait-scene GAME\nclick MenuButton/Menu3");
        seconds(0.7);
        ASSERT_EQ(GameData::menu_type, MENU_TYPE::OPTION);
    }

    // Presses the slider's track at fraction `from` of its width, drags to `to` and lets go.
    void dragSlider(const std::string& slider, float from, float to) {
        const Rect r = EventSystem::screenRect(node(kContent + slider + "/Volume"));
        const auto x = [&](float t) { return std::to_string(r.x + t * r.w); };
        const std::string y = std::to_string(r.y + r.h / 2);
        run("press " + x(from) + " " + y + "\nmove " + x(to) + " " + y + "\nrelease " + x(to) + " " + y);
    }

    // A drag up the list, far enough to bring its last button into view.
    void scrollToTheEnd() { run("press 375 1250\nmove 375 1150\nmove 375 900\nmove 375 700\nrelease 375 700"); }

    static float sliderValue(const std::string& slider) { return node(kContent + slider + "/Volume").slider->value; }

    SaveMap saved() const { return SaveFile::decode(DurableFile::read(saveFile())); }
};

TEST_F(OptionsTest, VolumesChangeTheSoundAtOnceAndReachTheSave) {
    playAndOpenOptions(false);
    const long samples = timesPlayed("Sounds/SE0");

    dragSlider("BgmVolume", 0.5f, 0.25f);
    EXPECT_NEAR(UserData::bgm_volume, 0.25f, 0.01f);
    EXPECT_NEAR(node("BgmManager").audio->volume, UserData::bgm_volume, 1e-6f);
    EXPECT_EQ(timesPlayed("Sounds/SE0"), samples) << "the music slider plays no sample";

    dragSlider("SeVolume", 0.8f, 0.6f);
    EXPECT_NEAR(UserData::se_volume, 0.6f, 0.01f);
    EXPECT_NEAR(node("SeManager").audio->volume, UserData::se_volume, 1e-6f);
    EXPECT_EQ(timesPlayed("Sounds/SE0"), samples + 2) << "a sample at the press and one at the move";

    const float bgm = UserData::bgm_volume, se = UserData::se_volume;
    run("quit");
    EXPECT_NEAR(std::stof(saved().at("bgm_volume")), bgm, 1e-6f);
    EXPECT_NEAR(std::stof(saved().at("se_volume")), se, 1e-6f);

    // The next start plays at the stored volumes and shows them on the sliders, without a sample.
    start("GameScene");
    run("wait-scene TITLE");
    EXPECT_NEAR(node("BgmManager").audio->volume, bgm, 1e-6f);
    EXPECT_NEAR(node("SeManager").audio->volume, se, 1e-6f);
    EXPECT_NEAR(sliderValue("BgmVolume"), bgm, 1e-6f);
    EXPECT_NEAR(sliderValue("SeVolume"), se, 1e-6f);
    EXPECT_EQ(timesPlayed("Sounds/SE0"), 0);
}

TEST_F(OptionsTest, TheLanguageChangesEveryTextAtOnceAndTheNextStartKeepsIt) {
    prepareSave([] {
        UserData::skill_data.at(SKILL_TYPE::SKILL1).reset_time = 65;  // a recharge countdown shows
    });
    playAndOpenOptions(false);
    const std::string menu = onCanvas(Const::CANVAS_MENUBUTTON_PATH);
    const std::string header = onCanvas(Const::CANVAS_OPTION_PATH) + "/Header";
    ASSERT_EQ(node(header).label->text, "設定");
    EXPECT_EQ(saved().at("language"), "ja");

    scrollToTheEnd();
    run("click OptionContent/Language/English");
    EXPECT_EQ(UserData::language, Language::English);
    // Scene labels, texts the screens wrote, the hidden lists' rows and the master tables' names.
    EXPECT_EQ(node(header).label->text, "Options");
    EXPECT_EQ(node(menu + "/Menu1/Caption").label->text, "Shop");
    EXPECT_TRUE(node(menu + "/Skill1/Text").label->text.starts_with("Back in\n1:0")) << node(menu + "/Skill1/Text").label->text;
    EXPECT_EQ(node(onCanvas(Const::CANVAS_MENULIST_PATH) + "/ScrollView/HumanContent/H1/NameBg/Name").label->text,
              "Lv1 Young Miner");
    EXPECT_EQ(node(kContent + "Language/Japanese/Text").label->text, "日本語");
    EXPECT_EQ(node(kContent + "Language/English").image->color, Color::white());
    EXPECT_NE(node(kContent + "Language/Japanese").image->color, Color::white());

    // The next start is in English from its first screen.
    run("quit");
    EXPECT_EQ(saved().at("language"), "en");
    start("GameScene");
    run("wait-scene TITLE");
    EXPECT_EQ(node(onCanvas(Const::CANVAS_ROOT_PATH) + "/TitlePanel/TapScreen").label->text, "Tap to start");

    run("tap 375 700\nwait-scene GAME\nclick MenuButton/Menu3");
    seconds(0.7);
    scrollToTheEnd();
    run("click OptionContent/Language/Japanese");
    EXPECT_EQ(node(header).label->text, "設定");
    EXPECT_EQ(node(menu + "/Menu1/Caption").label->text, "ショップ");
    run("quit");
    EXPECT_EQ(saved().at("language"), "ja");
}

TEST_F(OptionsTest, LinkButtonsOpenTheirPagesWithAClick) {
    struct Case {
        const char* button;
        std::string url;
    };
    const std::string site(Const::OPTION_URL);
    const Case cases[] = {
        {"Button1", site + "support.html"},
        {"Button2", site + "agreement.html"},
        {"Button3", site + "credit.html"},
    };
    playAndOpenOptions(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const long clicks = timesPlayed("Sounds/SE7");
        run(std::string("click OptionContent/") + c.button);
        ASSERT_FALSE(System::openedUrls().empty());
        EXPECT_EQ(System::openedUrls().back(), c.url);
        EXPECT_EQ(timesPlayed("Sounds/SE7"), clicks + 1);
    }
    // A link bound to any other number opens the site itself.
    for (int other : {0, 4, -1}) {
        EXPECT_TRUE(SceneManager::instance().invoke("OptionController", "openUrl", other));
        EXPECT_EQ(System::openedUrls().back(), site) << other;
    }
}

TEST_F(OptionsTest, DevelopmentButtonsAreHiddenOutsideDevelopmentMode) {
    playAndOpenOptions(false);
    EXPECT_FALSE(node(kContent + "Button0-1").activeSelf());
    EXPECT_FALSE(node(kContent + "Button0-2").activeSelf());
}

// Where the platform offers save files (a web page) the panel has the two save buttons, which
// hand the player's touch to the platform; elsewhere (the desktop) they are not there.
TEST_F(OptionsTest, SaveFileButtonsShowOnlyWhereThePlatformOffersThem) {
    playAndOpenOptions(false);
    EXPECT_FALSE(node(kContent + "SaveExport").activeSelf());
    EXPECT_FALSE(node(kContent + "SaveImport").activeSelf());

    int saved = 0, loaded = 0;
    System::setSaveFileHooks({[&] { ++saved; }, [&] { ++loaded; }});
    playAndOpenOptions(false);
    scrollToTheEnd();
    run("wait 0.5\nclick OptionContent/SaveExport\nwait 0.2\nclick OptionContent/SaveImport\nwait 0.2");
    System::setSaveFileHooks({});
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(loaded, 1);
}

// Where the platform says whether it keeps the save for good (a browser's persistent storage), a
// line says so, as soon as it is told and in the language shown; elsewhere there is no line.
TEST_F(OptionsTest, TheSaveKeptLineSaysWhatThePlatformSaid) {
    playAndOpenOptions(false);
    const std::string line = kContent + "SaveKept";
    EXPECT_FALSE(node(line).activeSelf());
    System::setDataKeptForGood(false);
    seconds(0.1);
    EXPECT_TRUE(node(line).activeSelf());
    EXPECT_EQ(node(line + "/Text").label->text, Texts::get(TextId::OptionSaveMayBeCleared, Language::Japanese));
    System::setDataKeptForGood(true);
    seconds(0.1);
    EXPECT_EQ(node(line + "/Text").label->text, Texts::get(TextId::OptionSaveKept, Language::Japanese));
    OptionController::instance->changeLanguage(Language::English);
    EXPECT_EQ(node(line + "/Text").label->text, "Save kept for good");
    OptionController::instance->changeLanguage(Language::Japanese);
    System::setDataKeptForGood(std::nullopt);
}

TEST_F(OptionsTest, TheVersionStandsInThePanelsLowerRightCorner) {
    playAndOpenOptions(false);
    const Node& version = node(onCanvas(Const::CANVAS_OPTION_PATH) + "/Version");
    ASSERT_TRUE(version.label);
    EXPECT_EQ(version.label->text, std::string("ver. ") + build::VERSION);
    const Rect panel = EventSystem::screenRect(node(onCanvas(Const::CANVAS_OPTION_PATH)));
    const Rect r = EventSystem::screenRect(version);
    EXPECT_GE(r.x, panel.x + panel.w / 2);
    EXPECT_LE(r.x + r.w, panel.x + panel.w);
    EXPECT_GE(r.y, panel.y + panel.h * 0.8f);
    EXPECT_LE(r.y + r.h, panel.y + panel.h);
}

TEST_F(OptionsTest, GameSpeedGoesUpTenfoldAndWrapsAfterTenThousand) {
    playAndOpenOptions(true);
    scrollToTheEnd();
    std::vector<int> speeds;
    for (int press = 0; press < 6; ++press) {
        run("click OptionContent/Button0-1");
        speeds.push_back(GameData::game_speed);
    }
    EXPECT_EQ(speeds, (std::vector<int>{10, 100, 1000, 10000, 1, 10}));
}

TEST_F(OptionsTest, SaveDeleteStartsOverWithTheOpening) {
    playAndOpenOptions(true);
    seconds(3.5);  // past the first save
    ASSERT_GE(savedPlayTime().value_or(0), 3);

    scrollToTheEnd();
    run("click OptionContent/Button0-2");
    EXPECT_EQ(sceneName(), "LogoScene");
    EXPECT_EQ(UserData::play_time, 0);
    EXPECT_TRUE(UserData::firebase_key.empty());
    // Until the next save the old record is still on disk.
    EXPECT_GE(savedPlayTime().value_or(0), 3);

    ASSERT_TRUE(waitUntil([] { return sceneName() == "OpeningScene"; }, 10));
}

// A save that falls due in the very frame of the press must not bring the old record back.
TEST_F(OptionsTest, SaveDeleteInTheFrameOfASaveStillStartsOver) {
    // The tick after one that leaves play time at 3n + 2 saves; it comes about 60 frames later.
    for (long frames_held = 55; frames_held <= 61; ++frames_held) {
        SCOPED_TRACE(frames_held);
        playAndOpenOptions(true);
        scrollToTheEnd();
        ASSERT_TRUE(waitUntil([] { return UserData::play_time % Const::SAVE_INTERVAL == 2; }, 5));
        const Rect r = EventSystem::screenRect(node(kContent + "Button0-2"));
        const std::string at = std::to_string(r.x + r.w / 2) + " " + std::to_string(r.y + r.h / 2);
        run("press " + at);
        frames(frames_held);
        run("release " + at);
        ASSERT_EQ(sceneName(), "LogoScene");
        EXPECT_EQ(UserData::play_time, 0);
    }
}

// The save of the frame before the press is still being written (or waiting to be) when the
// store is emptied; it must not be what the next save leaves on disk.
TEST_F(OptionsTest, SaveDeleteRightAfterABackgroundSaveStillStartsOver) {
    playAndOpenOptions(true);
    scrollToTheEnd();
    ASSERT_TRUE(waitUntil([] { return UserData::play_time % Const::SAVE_INTERVAL == 2; }, 5));
    ASSERT_TRUE(waitUntil([] { return UserData::play_time % Const::SAVE_INTERVAL == 0; }, 5));
    run("click OptionContent/Button0-2");
    ASSERT_EQ(sceneName(), "LogoScene");
    ASSERT_TRUE(waitUntil([] { return sceneName() == "OpeningScene"; }, 10));
    ASSERT_TRUE(UserData::save());
    EXPECT_EQ(savedPlayTime(), 0);
}

}  // namespace
}  // namespace ougon::test
