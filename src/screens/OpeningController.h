#pragma once
// The opening story, told once to a new player: six texts typed one after another, then a blinking
// prompt waits for a touch and the game scene follows.

#include <array>

#include "platform/Controller.h"
#include "platform/Tween.h"
#include "text/TextId.h"

namespace ougon {

class Node;
struct Label;

class OpeningController : public Controller {
public:
    // The story's texts, page by page.
    static constexpr std::array<TextId, 6> PAGES = {TextId::OpeningPage1, TextId::OpeningPage2, TextId::OpeningPage3,
                                                    TextId::OpeningPage4, TextId::OpeningPage5, TextId::OpeningPage6};

    void onStart() override;
    void onFrame() override;
    // Types story text `no`, then chains the next one (or the prompt after the last).
    void updateText(int no);

    // The story text being shown; the number of texts while the prompt waits, one more after it.
    int progress = 0;

private:
    Node* _text_obj = nullptr;
    Label* _text = nullptr;
    Node* _tap_screen_cg = nullptr;  // the prompt's object, whose group blinks
    TweenPtr _tap_screen_tween;
};

}  // namespace ougon
