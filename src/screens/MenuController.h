#pragma once
// The menu button bar shown during play: three skill buttons and the buttons of the shop, the
// mission list and the options. It slides away while a list is open and comes back when it closes,
// and runs the skills' recharge countdown.

#include <map>
#include <vector>

#include "core/EnumTypes.h"
#include "platform/Ads.h"
#include "platform/Controller.h"
#include "platform/SingleInstance.h"

namespace ougon {

class Node;
struct Button;
struct Label;

class MenuController : public Controller, public SingleInstance<MenuController> {
public:
    void init();
    // Every frame past the title: the recharge countdown.
    void update();
    // A menu button: the bar slides away and the list of `menu_type` comes in.
    void closeMenuPanel(MENU_TYPE menu_type);
    // The bar comes back (only while the game state is MENU_MOVE).
    void openMenuPanel();

    // A skill button (MenuSkills.cpp): starts the skill unless it recharges; a skill behind a
    // video (the skill reset) plays it first.
    void doSkill(SKILL_TYPE skill_type);
    // The end of a skill's video: the skill acts when it was watched to the end.
    void callbackSkill(SKILL_TYPE skill_type, AdResult result);
    // Enabled with empty labels when ready, else disabled with the time left.
    void updateSkillButton(SKILL_TYPE skill_type);
    void onLanguageChanged() override;

private:
    // The skill's effect, and every button's look after it.
    void applySkill(SKILL_TYPE skill_type);

    struct SkillButton {
        Node* obj = nullptr;
        Button* button = nullptr;
        Label* text = nullptr;
        Label* text_k = nullptr;  // shadow copy of text
        Label* caption = nullptr;
        std::vector<Node*> ring;  // recharge ticks around the button, clockwise from the top
    };
    // The ring of ticks around a skill button that shows how much of its recharge is left.
    static constexpr int RING_TICKS = 20;
    static constexpr float RING_RADIUS = 54.f;

    Node* _panel_rt = nullptr;  // the bar's object: its rect moves, its group fades
    Node* _panel_cg = nullptr;
    std::map<SKILL_TYPE, SkillButton> _skill_button;
    float _time_second = 1.f;
};

}  // namespace ougon
