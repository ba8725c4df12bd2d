#pragma once
// The speech balloon of the people on the field: during play, once the title has gone, a random
// remark or hint fades in over the head of one of them (its tail points at them), stays a few
// seconds, fades out and comes back after a pause. It sits in the menu panel, so an open list
// slides it up out of sight with the gold block instead of under it.

#include <array>
#include <string_view>

#include "platform/Controller.h"

namespace ougon {

class Node;
struct Label;

class BalloonController : public Controller {
public:
    void onStart() override;
    void onFrame() override;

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
    Node* _balloon_text_node = nullptr;
    bool _diaplay_flag = false;
    float _diaplay_time = 0.f;
    float _display_wait_time = 0.f;
    const std::array<std::string_view, 10> _message_list = {
        "いらっしゃいー",
        "こんにちはー",
        "こっちはいい天気だよ",
        "眠くなってきちゃった・・・",
        "ゴールドが溜まったら仲間を増やそうね",
        "スキルを使うと早くゴールドが貯まるんだ",
        "左側の3つのボタンが「スキル」\n右側の3つボタンが「メニュー」だよ",
        "「スキル」は、左から「オートタップ」\n「秒ゴールド2倍」「スキルリセット」だよ",
        "「メニュー」は、左から「ショップ」\n「ミッション」「設定」だよ",
        "たまに宝箱が出現することがあるんだ",
    };
};

}  // namespace ougon
