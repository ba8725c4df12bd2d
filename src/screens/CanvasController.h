#pragma once
// The HUD of the game scene: gold and gold per second, the tap effects, the skill time labels and
// the menu panel that slides its lists in and out. Its init sets up the scene's screens in order.

#include <optional>
#include <string>
#include <vector>

#include "core/BigInt.h"
#include "core/EnumTypes.h"
#include "core/Skills.h"
#include "platform/Controller.h"
#include "platform/SingleInstance.h"
#include "platform/Tween.h"

namespace ougon {

class Node;
struct Label;

class CanvasController : public Controller, public SingleInstance<CanvasController> {
public:
    void init();
    void update();
    // Right after each UserData::addGold: gold label, coin pulse, tap effect or per-second flash.
    void addGold(GOLD_TYPE gold_type, bool auto_tap = false);
    // The title has been tapped: the gold block fades in and the menu bar comes up.
    void displayMenu();
    void openMenuList(MENU_TYPE type);
    void closeMenuList(MENU_TYPE type);
    void updateDebugLog();
    void onLanguageChanged() override;

private:
    // The list object of a menu type (the shop for MENU).
    Node* listOf(MENU_TYPE type) const;
    void showTapEffect(bool auto_tap);
    // Sizes a list for the screen before it opens; returns how far the gold block rises (beyond
    // the panel's slide) to wait at the top of the screen.
    float fitListToScreen(Node& list);
    // The gold label follows the balance; it is written only when the balance has changed.
    void showGold();

    Label* _debug_text = nullptr;
    Node* _menu_panel_rect_transform = nullptr;
    Node* _menu_list = nullptr;  // the list objects carry their own groups
    Node* _mission_list = nullptr;
    Node* _option = nullptr;
    Node* _gold_canvas_group = nullptr;
    float _gold_rest_y = 0.f;  // the gold block's place during play
    Node* _gold_icon = nullptr;
    Label* _gold = nullptr;
    std::optional<BigInt> _shown_gold;  // the balance _gold shows
    Label* _second_gold = nullptr;
    Node* _second_gold_canvas_group = nullptr;
    TweenPtr _second_gold_flash;
    // A running skill's countdown, one for each skill with a pill.
    struct SkillPill {
        const Skill* skill = nullptr;
        Node* node = nullptr;
        Label* text = nullptr;
    };
    // The pills after a tap's or a second's gold: each shows its skill's time left when the gold
    // is the kind its effect makes, and goes when the effect has ended.
    void updateSkillPills(GOLD_TYPE gold_type);
    std::vector<SkillPill> _skill_pills;
    Node* _tap_panel = nullptr;
    std::string _tap_prefab;
};

}  // namespace ougon
