/*
 * Runs the game scene's HUD. The init call looks up and checks the nodes, then sets up the title,
 * menu, shop, mission, option and dialog code; after that, update refreshes the gold label and
 * passes the frame to the title or to the menu and shop, depending on GameData::scene. Gold
 * reaches the screen through addGold, which expects the balance to be updated already. Opening and
 * closing a list slide the menu panel and the gold block, and both check GameData::scene first, so
 * the scene value decides which move may start.
 */
#include "screens/CanvasController.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/DevLog.h"
#include "base/Random.h"
#include "core/Common.h"
#include "core/Const.h"
#include "core/GameData.h"
#include "core/Log.h"
#include "data/UserData.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/NodeLookup.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "screens/ContentController.h"
#include "screens/MenuController.h"
#include "screens/MissionController.h"
#include "screens/OptionController.h"
#include "screens/TitleController.h"
#include "services/DialogManager.h"
#include "services/InputManager.h"
#include "services/SeManager.h"
#include "text/Texts.h"

namespace ougon {

namespace {
// openMenuList moves the panel up by this amount and closeMenuList takes the same amount back,
// both as relative moves.
constexpr float kMenuPanelSlide = 700.f;  // also the lists' height on the reference screen
constexpr float kReferenceHeight = 1334.f;
constexpr float kGoldAboveList = 8.f;  // canvas units, at least, between an open list and the gold block
// Canvas units between the top of the screen and the lifted gold block: room for the per-second
// flash above it.
constexpr float kGoldBelowTop = 60.f;
constexpr Vec2 kAutoTapPosition{0.f, 240.f};
constexpr Vec2 kAutoTapSpread{70.f, 24.f};  // consecutive automatic taps land this far around it

std::string under(std::string_view path, std::string_view child) {
    return std::string(path) + "/" + std::string(child);
}

// Checks the group when the node is looked up, so that the later fades and alpha writes can use
// n.group without testing it again.
Node& withGroup(Node& n) {
    need(n.group, n, "group");
    return n;
}
// The pill with index n stands at 336 + 58 * n: the first at 336, the second at 394.
constexpr float kFirstPillY = 336.f, kPillStep = 58.f;

// A running skill's countdown over the gold block, e.g. "オート あと2:59".
std::string skillTimeText(TextId caption, int seconds) { return Texts::get(caption) + Common::getDateFormat(seconds); }
}  // namespace

void CanvasController::init() {
    Node& canvas = node();
    if (Const::DEBUG) {
        Node& debug = childAt(canvas, "SafeArea/DebugText");
        debug.setActive(true);
        _debug_text = &need(debug.label, debug, "label");
    }

    childAt(canvas, Const::CANVAS_FEEDPANEL_PATH).setActive(true);
    childAt(canvas, Const::CANVAS_TITLEPANEL_PATH).setActive(true);

    TitleController::instance->init();
    MenuController::instance->init();

    _menu_panel_rect_transform = &childAt(canvas, Const::CANVAS_MENUPANEL_PATH);
    struct ListSlot {
        Node** list;
        std::string_view path;
    };
    // A list stays inactive while closed: openMenuList activates it and fades it in, and
    // closeMenuList deactivates it once it has faded out. The group is required here because both
    // fades work on it.
    for (auto [list, path] : {ListSlot{&_menu_list, Const::CANVAS_MENULIST_PATH},
                              ListSlot{&_mission_list, Const::CANVAS_MISSIONLIST_PATH},
                              ListSlot{&_option, Const::CANVAS_OPTION_PATH}}) {
        *list = &withGroup(childAt(canvas, path));
        (*list)->setActive(false);
    }

    ContentController::instance->init();
    MissionController::instance->init();
    OptionController::instance->init();

    _gold_canvas_group = &withGroup(childAt(canvas, Const::CANVAS_GOLD_PATH));
    _gold_canvas_group->group->alpha = 0.f;
    // Read before anything lifts the block. Opening and closing both compute absolute targets from
    // this value, so repeated openings do not make the block drift.
    _gold_rest_y = need(_gold_canvas_group->rect, *_gold_canvas_group, "rect").anchored_position.y;

    _gold_icon = &childAt(canvas, under(Const::CANVAS_GOLD_PATH, "GoldIcon"));
    _gold = &labelAt(canvas, under(Const::CANVAS_GOLD_PATH, "Gold"));
    // An empty optional equals no balance, so the showGold call below writes the label even when
    // the gold is zero. It needs _gold, which is set just above.
    _shown_gold.reset();
    showGold();

    _second_gold_canvas_group = &withGroup(childAt(canvas, under(Const::CANVAS_GOLD_PATH, "SecondGold")));
    _second_gold = &need(_second_gold_canvas_group->label, *_second_gold_canvas_group, "label");
    _second_gold->text = UserData::getGoldToString(GOLD_TYPE::SECOND);
    _second_gold_canvas_group->group->alpha = 0.f;

    _tap_panel = &childAt(canvas, "SafeArea/TapPanel");
    // The countdowns stand by the skill buttons, one over the other, not in the gold block that
    // an open list lifts.
    _skill_pills.clear();
    const std::string pill_prefab = std::string(Const::RESOURCE_PREFAB_PATH) + "SkillPill";
    // Skills without a pill name get no countdown. The position uses the number of pills stored so
    // far, not the skill's index, so skipped skills leave no gap in the column.
    for (const Skill& skill : Skills::ALL) {
        if (!skill.pill_name) continue;
        Node& pill = *SceneManager::instance().instantiate(pill_prefab, _tap_panel);
        pill.name = skill.pill_name;
        pill.rect->anchored_position.y = kFirstPillY + kPillStep * float(_skill_pills.size());
        need(childAt(pill, "Icon").image, pill, "image").sprite = Resources::sprite(skill.picture);
        _skill_pills.push_back({&skill, &pill, &labelAt(pill, "Text")});
    }
    _tap_prefab = std::string(Const::RESOURCE_PREFAB_PATH) + "Tap";
    Resources::json(_tap_prefab);  // a missing template shows at once, not at the first tap

    DialogManager::instance->init();

    char width[32];
    std::snprintf(width, sizeof width, "%g", canvas.localRect().w);
    Log::setDebugLog("canvas_x", width);
}

// The gold label is refreshed in every scene, and here rather than only in addGold, because
// spending (ContentController::buyItem) changes the balance without calling addGold. The shop
// buttons are left alone until the title is gone.
void CanvasController::update() {
    updateDebugLog();
    showGold();
    if (GameData::scene == SCENE::TITLE) {
        TitleController::instance->update();
        return;
    }
    MenuController::instance->update();
    ContentController::instance->updateNodeButton();
}

void CanvasController::updateDebugLog() {
    if (Const::DEBUG && _debug_text) _debug_text->text = Log::getDebugLog();
}

// Comparing the balances first avoids formatting the number and rewriting the label on frames
// where nothing changed.
void CanvasController::showGold() {
    if (_shown_gold == UserData::gold) return;
    _gold->text = UserData::getGoldToString(GOLD_TYPE::NORMAL);
    _shown_gold = UserData::gold;
}

void CanvasController::addGold(GOLD_TYPE gold_type, bool auto_tap) {
    showGold();

    // The counters' pulse and flash go with every tick: they do not need the full frame rate.
    auto pulse = tween::sequence();
    // Grows the coin to 1.5 and back within 0.1 s. The scales are absolute targets, so pulses that
    // overlap still finish at 1.
    pulse->append(tween::scale(_gold_icon, {1.5f, 1.5f}, 0.05f))->append(tween::scale(_gold_icon, {1.f, 1.f}, 0.05f));
    pulse->setAmbient();

    if (gold_type == GOLD_TYPE::SECOND) {
        _second_gold->text = UserData::getGoldToString(GOLD_TYPE::SECOND);
        // The previous fade has to stop before alpha goes back to 1; otherwise two tweens would
        // write the same alpha and the older one would darken the new flash early.
        if (_second_gold_flash) _second_gold_flash->kill();
        _second_gold_canvas_group->group->alpha = 1.f;
        _second_gold_flash = tween::fade(_second_gold_canvas_group, 0.f, 0.7f);
        // InCirc changes slowly at first: halfway, after 0.35 s, alpha is still about 0.87, so the
        // amount stays readable before it drops away.
        _second_gold_flash->setEase(Ease::InCirc)->setAmbient();
    } else if (gold_type == GOLD_TYPE::TAP) {
        showTapEffect(auto_tap);
    }
    updateSkillPills(gold_type);
}

void CanvasController::updateSkillPills(GOLD_TYPE gold_type) {
    // Skills that tap automatically are refreshed by TAP gold, the others by SECOND gold, but only
    // a SECOND tick hides a pill. With 5 seconds left, an automatic tapper's pill is rewritten by
    // a tap and untouched by the second's tick; at 0 the tap leaves it as it is and the next
    // second's tick removes it.
    for (const SkillPill& pill : _skill_pills) {
        const int left = UserData::skill_data[pill.skill->type].do_time;
        const GOLD_TYPE made = pill.skill->auto_taps_per_second > 0 ? GOLD_TYPE::TAP : GOLD_TYPE::SECOND;
        if (gold_type == GOLD_TYPE::SECOND && left <= 0) {
            pill.node->setActive(false);
        } else if (gold_type == made && left >= 1) {
            pill.node->setActive(true);
            pill.text->text = skillTimeText(*pill.skill->pill, left);
        }
    }
}

void CanvasController::onLanguageChanged() {
    // Rewrites hidden pills as well, without changing whether they are shown; a visible one would
    // otherwise keep the old caption until its next tick.
    for (const SkillPill& pill : _skill_pills)
        pill.text->text = skillTimeText(*pill.skill->pill, UserData::skill_data[pill.skill->type].do_time);
}

// A manual tap plays a sound and shows its effect at the touch point. An automatic tap is silent
// and lands around a fixed point, with x from -70 to 70 and y from 216 to 264.
void CanvasController::showTapEffect(bool auto_tap) {
    Vec2 position = kAutoTapPosition;
    if (auto_tap) {
        position.x += Random::range(-kAutoTapSpread.x, kAutoTapSpread.x);
        position.y += Random::range(-kAutoTapSpread.y, kAutoTapSpread.y);
    } else {
        SeManager::instance->playSe(SE::SE1);
        const Vec3 touch = InputManager::GetPosition();
        // The effect's anchored position is a point of the tap panel, which covers the screen.
        position = EventSystem::screenToRectLocal(*_tap_panel, {touch.x, touch.y});
    }

    Node* effect = SceneManager::instance().instantiate(_tap_prefab, _tap_panel);
    effect->rect->anchored_position = position;
    Node& image = childAt(*effect, "TapImage");
    Node& text = childAt(*effect, "TapText");
    need(text.label, text, "label").text = "+" + UserData::getGoldToString(GOLD_TYPE::TAP);

    auto effect_tween = tween::sequence();
    // The joined tweens start together with the rotation, so the whole effect lasts 0.3 s, the
    // length of the text's rise and fade. The rise is relative: 40 units up from the template's
    // position.
    effect_tween->append(tween::rotate(&image, 90.f, 0.2f, RotateMode::Fast))
        ->join(tween::moveAnchoredY(&text, 40.f, 0.3f, true))
        ->join(tween::labelColor(&text, {1.f, 1.f, 1.f, 0.f}, 0.3f)->setEase(Ease::InCirc));
    // Each tap has its own effect node, which destroys itself when the sequence ends, so quick
    // taps do not pile up nodes on the panel.
    effect_tween->setLink(effect)->onComplete([effect] { effect->destroy(); });
}

void CanvasController::displayMenu() {
    tween::fade(_gold_canvas_group, 1.f, 0.5f);
    MenuController::instance->openMenuPanel();
}

Node* CanvasController::listOf(MENU_TYPE type) const {
    switch (type) {
        case MENU_TYPE::MENU: return _menu_list;
        case MENU_TYPE::MISSION: return _mission_list;
        case MENU_TYPE::OPTION: return _option;
        case MENU_TYPE::NONE: break;
    }
    // NONE has no list; openMenuList and closeMenuList take the null as a reason to return before
    // they change anything.
    return nullptr;
}

void CanvasController::openMenuList(MENU_TYPE type) {
    // The caller must have set MENU_MOVE beforehand; this method neither sets that state nor
    // leaves it.
    if (GameData::scene != SCENE::MENU_MOVE) return;
    Node* list = listOf(type);
    if (!list) return;
    const float raise = fitListToScreen(*list);
    // This move is relative while the gold block's is absolute. Each opening therefore has to be
    // matched by one closing, or the panel would end up 700 units off.
    tween::moveAnchoredY(_menu_panel_rect_transform, kMenuPanelSlide, 0.5f, true)->setDelay(0.1f);
    tween::moveAnchoredY(_gold_canvas_group, _gold_rest_y + raise, 0.5f, false)->setDelay(0.1f);
    list->setActive(true);
    tween::fade(list, 1.f, 0.5f)->setDelay(0.1f);
}

float CanvasController::fitListToScreen(Node& list) {
    // A screen taller than the reference gives the list its extra height, upwards: the slide
    // stays 700 units and the list still reaches the bottom of the screen.
    const float grow = std::max(0.f, _menu_panel_rect_transform->localRect().h - kReferenceHeight);
    // On a panel 1500 high, grow is 166: the list becomes 866 high and its anchor moves up by 166.
    // At 1334 or less it stays 700 high at 0.
    list.rect->size_delta.y = kMenuPanelSlide + grow;
    list.rect->anchored_position.y = grow;
    // The gold block waits at the top of the screen, over the sky, where it hides none of the
    // field's people and animals; always above the open list.
    const RectTransform& gold = *_gold_canvas_group->rect;
    // The block's lower edge once the panel has slid, before any extra rise. With a rest y of 100,
    // a height of 80 and a pivot of 0.5 it is 100 - 40 + 700 = 760.
    const float gold_bottom = _gold_rest_y - gold.size_delta.y * gold.pivot.y + kMenuPanelSlide;
    const float at_top = _menu_panel_rect_transform->localRect().h - kGoldBelowTop - gold.size_delta.y - gold_bottom;
    // Takes the higher of two places: the block's top 60 below the screen's top, or its bottom 8
    // above the list. With the edge at 760 and a panel of 1334 these are 434 and -52, so the
    // result is 434; on a very low panel the second wins and the gap at the top shrinks.
    return std::max(at_top, kMenuPanelSlide + grow + kGoldAboveList - gold_bottom);
}

void CanvasController::closeMenuList(MENU_TYPE type) {
    if (GameData::scene != SCENE::MENU) return;
    Node* list = listOf(type);
    if (!list) return;
    // Set at once, not when the slide ends, so that a second close request during the 0.6 s move
    // stops at the check above.
    GameData::scene = SCENE::MENU_MOVE;
    MenuController::instance->openMenuPanel();

    auto slide = tween::sequence();
    slide->appendInterval(0.1f)
        ->append(tween::moveAnchoredY(_menu_panel_rect_transform, -kMenuPanelSlide, 0.5f, true))
        ->join(tween::fade(list, 0.f, 0.5f))
        ->join(tween::moveAnchoredY(_gold_canvas_group, _gold_rest_y, 0.5f, false));
    // The scene and menu type change only after the slide, and the list stays active until then
    // because its fade has to be seen.
    slide->setLink(list)->onComplete([list] {
        DialogManager::finishMove(SCENE::MENU_MOVE, SCENE::GAME);
        GameData::menu_type = MENU_TYPE::NONE;
        list->setActive(false);
    });
}

}  // namespace ougon
