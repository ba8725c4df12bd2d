// The picture cache's budget follows the screen. At a window's size and at the canvas's, every
// picture of every screen (the field with all facilities, the sky, the title, the three shop
// tabs, the missions, the options) fits in it, so a minute of play and every list opened again
// release nothing and rasterise nothing twice: an opening list would stutter otherwise.
#include <gtest/gtest.h>

#include "game/EditedSaveSupport.h"

#include "platform/SceneManager.h"
#include "platform/sdl/SdlRenderer.h"

namespace ougon::test {
namespace {

class PictureBudgetTest : public EditedSaveTest {
protected:
    void draw(int frames = 3) {
        SceneManager& scenes = SceneManager::instance();
        for (int i = 0; i < frames; ++i) {
            run("wait 0.02");
            renderer->render(*scenes.active(), scenes.overlay());
        }
    }
    void visitEveryScreen() {
        const char* lists[][2] = {{"Menu1", "MenuList"}, {"Menu2", "MissionList"}, {"Menu3", "Option"}};
        for (const auto& l : lists) {
            run(std::string("click MenuButton/") + l[0] + "\nwait 1");
            draw();
            if (l[1] == std::string("MenuList"))
                for (const char* tab : {"Animal", "Base", "Human"}) {
                    run(std::string("click MenuList/TabButton/") + tab + "\nwait 0.2");
                    draw();
                }
            run(std::string("click ") + l[1] + "/TabButton/MenuClose\nwait-scene GAME 5");
            draw();
        }
    }

    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(PictureBudgetTest, EveryScreensPicturesFitSoNoneIsRasterisedTwice) {
    struct Screen {
        int width, height;
    };
    for (const Screen s : {Screen{450, 800}, Screen{750, 1334}}) {
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
        prepareSave([](SaveMap& m) {
            allFacilities(m, R"("lv":50)");
            m["gold"] = "1" + std::string(60, '0');
        });
        Options o = options("LogoScene");
        o.width = s.width;
        o.height = s.height;
        start(o);
        renderer = SdlRenderer::offscreen(s.width, s.height, "");
        run("wait-scene TITLE 60");
        draw();
        run("tap " + std::to_string(s.width / 2) + " " + std::to_string(s.height * 700 / 1334) + "\nwait-scene GAME 10");
        draw();
        visitEveryScreen();
        const SdlRenderer::CacheFigures first = renderer->caches();
        EXPECT_LE(first.picture_bytes, first.picture_budget);

        // Long enough for every list's pictures to go idle, then every list again.
        draw(200);
        visitEveryScreen();
        const SdlRenderer::CacheFigures again = renderer->caches();
        EXPECT_LE(again.picture_bytes, again.picture_budget);
        EXPECT_GE(again.pictures, first.pictures);
        EXPECT_EQ(again.picture_loads, again.pictures) << "a picture released would be rasterised again";
        renderer.reset();
    }
}

}  // namespace
}  // namespace ougon
