// The opening story: each text types at 0.2 s a character (line breaks count), stays 3 s and fades
// in 1 s, the last one stays; only a touch while the prompt blinks leads on, and only once.
#include "game/GameTestSupport.h"

#include <string_view>

#include "screens/OpeningController.h"
#include "text/Texts.h"

namespace ougon::test {
namespace {

using OpeningTest = GameTest;

// Characters as the player counts them (UTF-8 code points).
int characters(std::string_view text) {
    int n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

TEST_F(OpeningTest, EachTextTypesStaysAndFadesOnTimeAndOnlyTheBlinkingPromptLeadsOn) {
    ASSERT_EQ(characters(Texts::get(OpeningController::PAGES[3])), 12);  // "そんなある日・・・・・・" types in 2.4 s
    start("OpeningScene");
    frames(1);
    OpeningController& opening = *node("Canvas/Opening").controller<OpeningController>();
    Node& text = node("Canvas/Opening/Text");
    Node& prompt = node("Canvas/Opening/TapScreen");
    EXPECT_EQ(prompt.group->alpha, 0.f);
    const double first = runner->gameTime();
    const auto at = [&](double t) { seconds(first + t - runner->gameTime()); };

    const int count = static_cast<int>(OpeningController::PAGES.size());
    double begins = 0.0;
    for (int no = 0; no < count; ++no) {
        SCOPED_TRACE(no);
        const std::string full(Texts::get(OpeningController::PAGES[no]));
        const double typed = characters(full) * 0.2;
        const bool last = no == count - 1;
        at(begins + typed - 0.1);
        EXPECT_EQ(opening.progress, no);
        const std::string shown = text.label->text.substr(0, text.label->text.find("<color=#00000000>"));
        EXPECT_NE(shown, full);
        EXPECT_EQ(full.rfind(shown, 0), 0u) << "a beginning of the text";
        at(begins + typed + 0.05);
        EXPECT_EQ(text.label->text, full);
        EXPECT_EQ(text.label->color.a, 1.f);
        if (last) {
            run("tap 375 700");  // during the last pause: nothing
            at(begins + typed + 2.9);
            EXPECT_EQ(opening.progress, no);
            EXPECT_EQ(prompt.group->alpha, 0.f);
            break;
        }
        at(begins + typed + 3.5);
        EXPECT_NEAR(text.label->color.a, 0.5f, 0.05f);
        begins += typed + 4.0;
    }

    // The prompt blinks up from nothing; one touch leads on, a second does nothing more.
    seconds(0.35);
    EXPECT_EQ(opening.progress, count);
    EXPECT_GT(prompt.group->alpha, 0.2f);
    run("tap 375 700");
    EXPECT_EQ(opening.progress, count + 1);
    EXPECT_EQ(prompt.group->alpha, 0.f);
    run("tap 375 700");
    EXPECT_EQ(opening.progress, count + 1);
    seconds(0.5);
    EXPECT_EQ(sceneName(), "OpeningScene");
    EXPECT_NEAR(text.label->color.a, 0.5f, 0.1f);
    seconds(0.6);
    EXPECT_EQ(sceneName(), "GameScene");
}

}  // namespace
}  // namespace ougon::test
