/*
 * Plays the story as a chain of tweens: each page's completion advances `progress` and starts the
 * next page. After the last page the prompt begins to blink and `progress` equals the number of
 * pages, the one value at which onFrame() accepts a touch. That touch fades the text out and loads
 * the game scene.
 */
#include "screens/OpeningController.h"

#include <string_view>

#include "base/Clock.h"
#include "core/Enums.h"
#include "data/UserData.h"
#include "platform/Node.h"
#include "platform/NodeLookup.h"
#include "platform/SceneManager.h"
#include "services/InputManager.h"
#include "text/Texts.h"

namespace ougon {

namespace {
constexpr float kSecondsPerCharacter = 0.2f;
constexpr int kTextCount = static_cast<int>(OpeningController::PAGES.size());

// Characters as the player sees them: UTF-8 code points, line breaks included.
int characterCount(std::string_view text) {
    // Skips UTF-8 continuation bytes, those of the form 10xxxxxx, so a three-byte kana counts
    // once.
    int n = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}
}  // namespace

void OpeningController::onStart() {
    _text_obj = &childAt(node(), "Text");
    _text = &need(_text_obj->label, *_text_obj, "label");
    _tap_screen_cg = &childAt(node(), "TapScreen");
    need(_tap_screen_cg->group, *_tap_screen_cg, "group");
    updateText(progress);
}

void OpeningController::updateText(int no) {
    _text->text.clear();
    _text->color = Color::white();

    const std::string& story = Texts::get(PAGES[no]);
    auto page = tween::sequence();
    // Typing time follows the length: 40 characters take 8 s, and the page then stays for 3 s.
    page->append(tween::typeText(_text_obj, story, characterCount(story) * kSecondsPerCharacter))
        ->appendInterval(3.f);
    // The last page isn't faded, so it stays behind the prompt.
    if (no != kTextCount - 1) page->append(tween::labelFade(_text_obj, 0.f, 1.f));
    page->setLink(&node())->onComplete([this, no] {
        progress = no + 1;
        if (progress < kTextCount) {
            updateText(progress);
        } else {
            _tap_screen_tween = tween::fade(_tap_screen_cg, 1.f, 0.5f);
            _tap_screen_tween->setLoops(-1, LoopType::Yoyo);
        }
    });
}

void OpeningController::onFrame() {
    if (progress != kTextCount || InputManager::GetPhase() == InputPhase::None) return;
    // Moves past the waiting value, so further touches during the fade don't start it again.
    ++progress;
    // Killed before the alpha is set, or the endless blink would overwrite it.
    _tap_screen_tween->kill();
    _tap_screen_cg->group->alpha = 0.f;
    tween::labelFade(_text_obj, 0.f, 1.f)->onComplete([] {
        UserData::end_date = Clock::now();
        SceneManager::instance().loadScene("GameScene");
    });
}

}  // namespace ougon
