#pragma once
// The speech balloon of the people on the field: during play, once the title has gone, a random
// remark or hint fades in over the head of one of them (its tail points at them), stays a few
// seconds, fades out and comes back after a pause. It sits in the menu panel, so an open list
// slides it up out of sight with the gold block instead of under it.

#include <array>

#include "platform/Controller.h"
#include "text/TextId.h"

namespace ougon {

class Node;
struct Label;

class BalloonController : public Controller {
public:
    void onStart() override;
    void onFrame() override;
    void onLanguageChanged() override;

    // Free room the balloon keeps from the HUD at the bottom and the edges, canvas units.
    static constexpr float HUD_ROOM = 440.f;
    static constexpr float EDGE_ROOM = 8.f;

private:
    // The person or animal nearest the middle of the view whose balloon fits above the HUD; null
    // when none does (the balloon then keeps its place).
    Node* chooseSpeaker() const;
    // Puts the tail's tip just over the speaker's head.
    void placeOver(const Node& speaker);
    Node* _title_panel = nullptr;
    Node* _speaker = nullptr;
    Node* _balloon_cg = nullptr;
    Label* _balloon_text = nullptr;
    TextId _tip = TextId::Tip1;  // the one shown or shown last
    Node* _balloon_text_node = nullptr;
    bool _diaplay_flag = false;
    float _diaplay_time = 0.f;
    float _display_wait_time = 0.f;
    static constexpr std::array<TextId, 10> TIPS = {TextId::Tip1, TextId::Tip2, TextId::Tip3, TextId::Tip4,
                                                             TextId::Tip5, TextId::Tip6, TextId::Tip7, TextId::Tip8,
                                                             TextId::Tip9, TextId::Tip10};
};

}  // namespace ougon
