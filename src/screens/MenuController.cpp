/*
 * Builds the skill buttons from a prefab, wires up the menu buttons already in the scene, counts
 * the recharge times down and slides the bar in and out. Each skill button's look is derived
 * afresh from UserData::skill_data by updateSkillButton(), so code that changes a recharge time
 * must call it afterwards. GameData::scene guards the slides: leaving starts from GAME and sets
 * MENU_MOVE, and coming back is accepted in MENU_MOVE alone. init() has to run first, since the
 * later methods use the nodes and the button map it fills.
 */
#include "screens/MenuController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/DevLog.h"
#include "core/Common.h"
#include "core/Const.h"
#include "core/GameData.h"
#include "core/Skills.h"
#include "data/UserData.h"
#include "platform/FrameTime.h"
#include "platform/Node.h"
#include "platform/NodeLookup.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Tween.h"
#include "screens/CanvasController.h"
#include "services/DialogManager.h"
#include "services/SeManager.h"
#include "text/Texts.h"

namespace ougon {

namespace {
// Both slides take their distance from here, with a minus sign on the way out and a plus on the
// way in, so the two stay equal.
constexpr float kBarSlide = 100.f;
// The skill buttons from the bar's left, one a step apart; the menu buttons follow.
constexpr float kFirstSkillX = -305.f, kButtonStep = 122.f;
}  // namespace

void MenuController::init() {
    _panel_rt = &node();
    _panel_cg = &node();
    // Checked here because openMenuPanel() later dereferences the group without a test of its own.
    need(_panel_cg->group, *_panel_cg, "group");

    const std::string prefab = std::string(Const::RESOURCE_PREFAB_PATH) + "SkillButton";
    // The index in Skills::ALL sets the sibling order and the place, while the node's name carries
    // the skill type's number. The third button, i = 2, lands at x = -305 + 2 * 122 = -61.
    for (size_t i = 0; i < Skills::ALL.size(); ++i) {
        const Skill& rule = Skills::ALL[i];
        const SKILL_TYPE type = rule.type;
        Node& obj = *SceneManager::instance().instantiate(prefab, &node());
        obj.name = "Skill" + std::to_string(toInt(type));
        obj.setSiblingIndex(int(i));
        obj.rect->anchored_position.x = kFirstSkillX + kButtonStep * float(i);
        need(obj.image, obj, "image").sprite = Resources::sprite(rule.picture);
        SkillButton skill{&obj, &need(obj.button, obj, "button"), &labelAt(obj, "Text"), &labelAt(obj, "TextK"),
                          &labelAt(obj, "Caption"), {}};
        skill.caption->text = Texts::get(rule.caption);
        skill.button->addListener([this, type] { doSkill(type); });
        for (int i = 0; i < RING_TICKS; ++i) {
            Node* tick = SceneManager::instance().instantiate("Prefabs/RechargeTick", &obj);
            // Starts at 90 degrees, the top, and subtracts, so the ticks run clockwise: tick 0
            // sits at (0, 54) and tick 5, at 0 degrees, at (54, 0). The rotation below is 0 for
            // the top tick, which turns each one to point outwards.
            const float degrees = 90.f - 360.f * float(i) / RING_TICKS;
            const float radians = degrees * 3.14159265f / 180.f;
            tick->rect->anchored_position = {RING_RADIUS * std::cos(radians), RING_RADIUS * std::sin(radians)};
            tick->rect->rotation = degrees - 90.f;
            skill.ring.push_back(tick);
        }
        // The entry must be in the map, ring included, before the next call, which looks it up
        // with at().
        _skill_button[type] = skill;
        updateSkillButton(type);
    }

    for (MENU_TYPE type : values<MENU_TYPE>()) {
        if (type == MENU_TYPE::NONE) continue;
        DevLog::info(name(type));
        Node& button = childAt(node(), "Menu" + std::to_string(toInt(type)));
        need(button.button, button, "button").addListener([this, type] { closeMenuPanel(type); });
    }
}

void MenuController::update() {
    // Counts down to the next whole second. Adding 1 below, instead of setting 1, keeps the
    // overshoot: -0.02 becomes 0.98, so the countdown doesn't drift. A call takes off one second
    // at most; after a 3 second frame the remainder stays negative and the following frames catch
    // up one second each.
    _time_second -= Time::deltaTime();
    if (_time_second > 0.f) return;
    _time_second += 1.f;
    for (SKILL_TYPE type : values<SKILL_TYPE>()) {
        SkillData& skill = UserData::skill_data[type];
        // A ready skill is skipped, so its time never goes below 0 here. The step from 1 to 0
        // still refreshes the button, which is what enables it again.
        if (skill.reset_time > 0) {
            skill.reset_time -= 1;
            updateSkillButton(type);
        }
    }
}

void MenuController::closeMenuPanel(MENU_TYPE menu_type) {
    DevLog::info(name(menu_type));
    // The state changes to MENU_MOVE a few lines down, before the slide starts, so a second tap
    // during the slide ends here.
    if (GameData::scene != SCENE::GAME) return;
    SeManager::instance->playSe(SE::SE2);
    GameData::scene = SCENE::MENU_MOVE;
    CanvasController::instance->openMenuList(menu_type);

    // Waits 0.1 s, then moves and fades together for 0.5 s, so the callback comes after about 0.6
    // s.
    auto hide = tween::sequence();
    hide->appendInterval(0.1f)
        ->append(tween::moveAnchoredY(_panel_rt, -kBarSlide, 0.5f, true))
        ->join(tween::fade(_panel_cg, 0.f, 0.5f));
    // The open list is recorded in GameData::menu_type only when finishMove() confirms the change
    // from MENU_MOVE to MENU.
    hide->setLink(&node())->onComplete([menu_type] {
        if (DialogManager::finishMove(SCENE::MENU_MOVE, SCENE::MENU)) GameData::menu_type = menu_type;
    });
}

void MenuController::openMenuPanel() {
    if (GameData::scene != SCENE::MENU_MOVE) return;
    // The bar waits below the title's controls and takes no taps until it first comes up.
    _panel_cg->group->blocks_raycasts = true;
    tween::moveAnchoredY(_panel_rt, kBarSlide, 0.5f, true);
    tween::fade(_panel_cg, 1.f, 0.5f);
}

// The remaining time is formatted text too, so each button is refreshed along with its caption.
void MenuController::onLanguageChanged() {
    for (const auto& [type, button] : _skill_button) {
        button.caption->text = Texts::get(Skills::of(type).caption);
        updateSkillButton(type);
    }
}

// Throws for a type that init() has not put in the map.
void MenuController::updateSkillButton(SKILL_TYPE skill_type) {
    const SkillButton& skill = _skill_button.at(skill_type);
    const int reset_time = UserData::skill_data[skill_type].reset_time;
    const bool ready = reset_time <= 0;
    const std::string text = ready ? std::string() : Texts::format(TextId::SkillRecharge, {Common::getDateFormat(reset_time)});
    skill.button->interactable = ready;
    skill.text->text = text;
    skill.text_k->text = text;
    // The ring shows the recharge left; the picture is dimmed until the skill is ready again.
    const int full = Skills::of(skill_type).recharge_seconds;
    // Integer division rounded up. With a recharge of 600 s and 301 s left, (301 * 20 + 599) / 600
    // gives 11 ticks. The clamp caps the ring at 20 when the time left exceeds the full recharge,
    // and a ready skill never reaches the division.
    const int lit = ready ? 0 : std::clamp((reset_time * RING_TICKS + full - 1) / full, 1, RING_TICKS);
    // Ticks are lit from index 0, so the ring empties backwards and the top tick goes out last.
    for (int i = 0; i < RING_TICKS; ++i) skill.ring[size_t(i)]->setActive(i < lit);
    if (skill.obj->image) skill.obj->image->color = ready ? Color::white() : Color{0.6f, 0.6f, 0.6f, 1.f};
}

}  // namespace ougon
