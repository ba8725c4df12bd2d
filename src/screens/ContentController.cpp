/*
 * Builds the shop's rows from the master data, keeps their texts, prices and buttons current, and
 * carries out purchases. The init call makes one row for each master entry under its tab's
 * container, and updateNode then fills them all from the facility levels. A purchase goes through
 * buyItem, which takes the gold, raises the level and runs updateNode again. That clears
 * _buttons_set, so the next updateNodeButton compares every buyable row's prices with the balance
 * afresh; on other frames it usually returns early.
 */
#include "screens/ContentController.h"

#include <algorithm>
#include <string>

#include "core/Common.h"
#include "core/Const.h"
#include "core/GameData.h"
#include "data/Mst.h"
#include "data/ShopUnlock.h"
#include "data/UserData.h"
#include "platform/Node.h"
#include "platform/NodeLookup.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/System.h"
#include "screens/CanvasController.h"
#include "services/SeManager.h"
#include "text/Texts.h"
#include "world/FacilityManager.h"

namespace ougon {

namespace {
constexpr int kTenLevels = 10;
// Tab buttons: the selected one full colour, the others dimmed.
constexpr Color kTabIdle{0.72f, 0.72f, 0.72f, 1.f};
// The description's place in the row (top-left pivot, from the row's top-left corner).
constexpr Vec2 kEarningsPos{156.f, -68.f}, kEarningsSize{324.f, 126.f};
constexpr Vec2 kConditionsPos{156.f, -108.f}, kConditionsSize{512.f, 88.f};

// The cast relies on TAB_TYPE and FACILITY_TYPE listing their kinds with the same numbers;
// reordering one alone would show and sell the wrong kind.
FACILITY_TYPE facilityType(TAB_TYPE tab) { return static_cast<FACILITY_TYPE>(toInt(tab)); }

// Gold in internal units as the shop shows it.
std::string readable(const BigInt& internal) {
    // The division is for display only. Prices, the balance and the comparisons between them stay
    // in internal units.
    return Common::getReadableString(internal / Const::CALC_GOLD_COEFFICIENT);
}

// A row's unlock conditions, a line each.
std::string conditionsText(FACILITY_TYPE type, int no) {
    // The line break goes in before each condition but the first, so the text has no trailing
    // empty line. A condition with level 0 asks only that the facility is owned.
    std::string text;
    for (const shop_unlock::Condition& c : shop_unlock::conditions(type, no)) {
        if (!text.empty()) text += '\n';
        const std::string& name = Mst::facility_mst.at(c.type).at(c.no).nameIn(Texts::language());
        text += c.lv > 0 ? Texts::format(TextId::ShopNeedsLevel, {name, std::to_string(c.lv)})
                         : Texts::format(TextId::ShopNeedsOwned, {name});
    }
    return text;
}

// Shows a picture inside the template's frame without stretching it (bases are wider than tall).
void fitPicture(Node& n, const SpriteRef& picture) {
    Image& image = need(n.image, n, "image");
    image.sprite = picture;
    // The picture is already set at this point; without a rect or a usable size it keeps the
    // template's frame, which also avoids dividing by zero.
    if (!n.rect || picture.size.x <= 0.f || picture.size.y <= 0.f) return;
    const Vec2 frame = n.rect->size_delta;
    // The smaller ratio makes both sides fit: a 200 x 100 picture in a 100 x 100 frame gets scale
    // 0.5 and becomes 100 x 50. The frame size is overwritten by the result, so this is meant to
    // run once on a fresh row.
    const float scale = std::min(frame.x / picture.size.x, frame.y / picture.size.y);
    n.rect->size_delta = {picture.size.x * scale, picture.size.y * scale};
}
}  // namespace

Node* ContentController::content(TAB_TYPE type) const { return _content.at(type); }

void ContentController::init() {
    _node_prefab = std::string(Const::RESOURCE_PREFAB_PATH) + "Node";
    Node& scroll = childAt(node(), "ScrollView");
    _scroll_rect = &need(scroll.scroll, scroll, "scroll view");

    for (TAB_TYPE type : values<TAB_TYPE>()) {
        // The enum value's own name leads to the container, the picture folder and the row prefix.
        // If kind is "Human", facility 3 becomes row H3 under HumanContent with the picture
        // Shop/Human/H3, so renaming a tab value also means renaming nodes and pictures.
        const std::string kind = Common::convertCamel(name(type));
        Node& container = childAt(node(), "ScrollView/" + kind + "Content");
        _content.insert_or_assign(type, &container);
        const std::string letter = kind.substr(0, 1);
        const std::string picture = std::string(Const::RESOURCE_SPRITE_PATH) + "Shop/" + kind + "/" + letter;

        auto& rows = _node_list[facilityType(type)];
        // Drops the handles of an earlier scene's rows, so that no pointer to their nodes remains
        // in the list.
        rows.clear();
        for (const auto& [no, mst] : Mst::facility_mst.at(facilityType(type))) {
            // Rows are named after their facility (H3, A12, B1) so that dumps and scripts tell them apart.
            rows.insert_or_assign(no, makeRow(type, no, container, picture + std::to_string(no), letter + std::to_string(no)));
        }
        container.setActive(type == GameData::select_tab);
    }
    // The shop opens on the tab chosen last, also when that is not the scene's first tab.
    _scroll_rect->content = content(GameData::select_tab);
    // Has to follow the loop: makeRow only collects handles, and the texts, prices and visibility
    // come from here.
    updateNode();

    // Three tab buttons, then the close buttons.
    _tab_button = &childAt(node(), "TabButton");
    // The meaning of a button comes from its position among the children: the first ones must
    // stand in TAB_TYPE order, and each one after them closes the shop.
    for (size_t i = 0; i < _tab_button->childCount(); ++i) {
        Node& child = *_tab_button->child(i);
        child.setActive(true);
        Button& button = need(child.button, child, "button");
        if (i < static_cast<size_t>(count<TAB_TYPE>())) {
            const auto type = static_cast<TAB_TYPE>(i);
            button.addListener([this, type] { changeNodeList(type); });
        } else {
            button.addListener([] { CanvasController::instance->closeMenuList(MENU_TYPE::MENU); });
        }
    }
    markSelectedTab();
}

NodeData ContentController::makeRow(TAB_TYPE type, int no, Node& container, const std::string& picture,
                                    const std::string& row_name) {
    Node* row = SceneManager::instance().instantiate(_node_prefab, &container, false);
    // Putting each new row first reverses the creation order: facilities made as 1, 2, 3 are
    // listed as 3, 2, 1.
    row->setAsFirstSibling();
    row->name = row_name;

    NodeData d;
    d.node = row;
    Node& image = childAt(*row, "Image");
    fitPicture(image, Resources::sprite(picture));
    // Can be dereferenced here because fitPicture has just required the image.
    d.image = &*image.image;
    d.name = &labelAt(*row, "NameBg/Name");
    d.desc_node = &childAt(*row, "Desc");
    d.desc = &need(d.desc_node->label, *d.desc_node, "label");
    d.button_obj = &childAt(*row, "Button");
    d.button = &need(d.button_obj->button, *d.button_obj, "button");
    d.button_image = &need(d.button_obj->image, *d.button_obj, "image");
    d.text = &labelAt(*d.button_obj, "Text");
    d.gold = &labelAt(*d.button_obj, "Gold");
    d.button10_obj = &childAt(*row, "Button10");
    d.button10 = &need(d.button10_obj->button, *d.button10_obj, "button");
    d.gold10 = &labelAt(*d.button10_obj, "Gold");
    // The listeners keep the tab and number, not a pointer to the row: d is a local that is
    // returned and then stored in the map. Prices and levels are looked up at the time of the
    // press.
    d.button->addListener([this, type, no] { buyItem(type, no, 1); });
    d.button10->addListener([this, type, no] { buyItem(type, no, kTenLevels); });
    d.buy_flag = false;
    return d;
}

// Both layouts are written in full each time, since a row changes from conditions to earnings when
// its facility is bought.
void ContentController::placeDesc(NodeData& row, bool conditions) {
    // The conditions, two long lines, run the row's width below the Get! button (no x10 button
    // then); the earnings sit beside the buttons.
    RectTransform& r = *row.desc_node->rect;
    r.anchored_position = conditions ? kConditionsPos : kEarningsPos;
    r.size_delta = conditions ? kConditionsSize : kEarningsSize;
}

void ContentController::updateNode() {
    // One purchase can meet the unlock conditions of other facilities, so the whole list is
    // recomputed and not just the row that was bought.
    for (auto& [type, rows] : _node_list) {
        for (auto& [no, row] : rows) updateRow(type, no, row);
    }
}

void ContentController::updateRow(FACILITY_TYPE type, int no, NodeData& row) {
    const MstData& m = Mst::facility_mst.at(type).at(no);
    const std::string& name = m.nameIn(Texts::language());
    const int lv = shop_unlock::level(type, no);
    // Cleared before the early returns below, so a change to any row makes the next
    // updateNodeButton recompute, whatever state the row ends in.
    _buttons_set = false;

    row.price_num = Common::calcFacilityPrice(m.price, lv);
    // Ten times the current level's price, with no rise from level to level. buyItem computes its
    // cost the same way, so the button shows what will be charged.
    row.price10_num = row.price_num * kTenLevels;
    row.gold->text = readable(row.price_num);
    row.gold10->text = readable(row.price10_num);

    if (lv < 1) {
        // A facility that is neither owned nor visible yet has no row on screen. Its buy_flag is
        // still false from makeRow, which keeps its price out of updateNodeButton.
        if (!shop_unlock::isVisible(type, no)) {
            row.node->setActive(false);
            return;
        }
        row.image->color = Color::grey();
        row.name->text = "<color=#ff1493>" + Texts::get(TextId::ShopNew) + "</color> " + name;
        row.desc->text = conditionsText(type, no);
        placeDesc(row, true);
        if (shop_unlock::canGet(type, no)) row.buy_flag = true;
        if (row.buy_flag) {
            row.button_image->color = Color::white();
            row.text->text = Texts::get(TextId::ShopGet);
            // Only provisional: with buy_flag set, updateNodeButton decides by the balance. In the
            // locked case below the flag is false, so the button stays disabled however much gold
            // there is.
            row.button->interactable = true;
        } else {
            row.button_image->color = Color::grey();
            row.text->text = "<color=#c0c0c0>" + Texts::get(TextId::ShopGet) + "</color>";
            row.button->interactable = false;
        }
        row.button10_obj->setActive(false);
        row.node->setActive(true);
        return;
    }

    row.buy_flag = true;
    row.image->color = Color::white();
    row.name->text = type == FACILITY_TYPE::BASE ? name : Texts::format(TextId::ShopLevelName, {std::to_string(lv), name});
    row.text->text = Texts::get(TextId::ShopLevelUp);
    placeDesc(row, false);
    const std::string add = readable(Common::calcFacilityAddGold(m.gold, lv));
    switch (type) {
        case FACILITY_TYPE::HUMAN: row.desc->text = Texts::format(TextId::ShopPerTap, {add}); break;
        case FACILITY_TYPE::ANIMAL: row.desc->text = Texts::format(TextId::ShopPerSecond, {add}); break;
        case FACILITY_TYPE::BASE: row.desc->text = Texts::get(TextId::ShopBaseDoubles); break;
    }
    // A base is bought once and has no further levels, so it ends up like a facility at the
    // maximum: no buttons, and buy_flag taken back so that its price is no longer compared.
    if (type == FACILITY_TYPE::BASE || lv >= Const::FACILITY_MAX_LV) {
        row.button_obj->setActive(false);
        row.button10_obj->setActive(false);
        row.buy_flag = false;
    } else {
        // buyItem adds all ten levels at once, so the button shows only while ten still fit: at 10
        // below the maximum it is there, at 9 below only the x1 button remains.
        row.button10_obj->setActive(Const::FACILITY_MAX_LV - lv >= kTenLevels);
    }
    row.node->setActive(true);
}

void ContentController::updateNodeButton() {
    // The buttons follow the balance and the rows' prices: while no price was crossed and no row
    // changed, they are set (the balance changes every tap).
    const BigInt& gold = UserData::gold;
    // With 100 gold and prices of 30, 80, 300 and 800, the bounds become 80 and 300. From 80 to
    // 299 no button can change and the call returns here; at 79 or at 300 a price has been crossed
    // and all buttons are set again.
    if (_buttons_set && (!_buttons_affordable || *_buttons_affordable <= gold) &&
        (!_buttons_unaffordable || gold < *_buttons_unaffordable))
        return;
    _buttons_set = true;
    _buttons_affordable.reset();
    _buttons_unaffordable.reset();
    const auto set = [&](Button& button, const BigInt& price) {
        // A price equal to the balance counts as affordable, matching the >= in buyItem and the
        // bounds test above.
        button.interactable = price <= gold;
        if (button.interactable) {
            if (!_buttons_affordable || *_buttons_affordable < price) _buttons_affordable = price;
        } else if (!_buttons_unaffordable || price < *_buttons_unaffordable) {
            _buttons_unaffordable = price;
        }
    };
    for (auto& [type, rows] : _node_list) {
        for (auto& [no, row] : rows) {
            // Locked, hidden and finished rows are skipped, so their prices do not narrow the
            // bounds either.
            if (!row.buy_flag) continue;
            set(*row.button, row.price_num);
            set(*row.button10, row.price10_num);
        }
    }
}

void ContentController::changeNodeList(TAB_TYPE type) {
    // Pressing the open tab again does nothing: no sound, and the scroll position stays.
    if (type == GameData::select_tab) return;
    SeManager::instance->playSe(SE::SE3);
    // The old container must be hidden before select_tab changes, because select_tab is what finds
    // it. The new content is then handed to the scroll view before the jump to 1, the top, so that
    // the jump applies to the new list.
    content(GameData::select_tab)->setActive(false);
    GameData::select_tab = type;
    Node* shown = content(type);
    shown->setActive(true);
    _scroll_rect->content = shown;
    _scroll_rect->setVerticalNormalizedPosition(1.f);
    markSelectedTab();
}

void ContentController::markSelectedTab() {
    for (TAB_TYPE type : values<TAB_TYPE>()) {
        Node* tab = _tab_button->child(static_cast<size_t>(toInt(type)));
        if (tab && tab->image) tab->image->color = type == GameData::select_tab ? Color::white() : kTabIdle;
    }
}

void ContentController::buyItem(TAB_TYPE tab_type, int no, int num) {
    const FACILITY_TYPE type = facilityType(tab_type);
    const MstData& m = Mst::facility_mst.at(type).at(no);
    FacilityData& facility = UserData::facility_data.at(type).at(no);
    const int lv = facility.lv;

    // An unowned facility must have its conditions met, and an owned one must be below the
    // maximum; otherwise nothing is charged or redrawn.
    if (lv == 0 && !shop_unlock::canGet(type, no)) return;
    if (lv != 0 && lv > Const::FACILITY_MAX_LV - 1) return;

    const BigInt cost = Common::calcFacilityPrice(m.price, lv) * num;
    // Checked again at the press, because the button's state dates from the last updateNodeButton
    // and the balance may have changed since. This keeps the gold from going below zero.
    if (UserData::gold >= cost) {
        UserData::gold -= cost;
        facility.lv = lv + num;
        // lv still holds the level before the purchase, so 0 means a first purchase: only then is
        // the facility created in the world, and after its new level has been stored.
        if (lv == 0) {
            FacilityManager::instance->createFacility(type, no);
            SeManager::instance->playSe(SE::SE5);
        } else {
            SeManager::instance->playSe(SE::SE4);
        }
        System::askToKeepData();
    }
    // Both calls come after the level is written, so they work with the new one.
    updateNode();
    UserData::calcAddGold();
}

}  // namespace ougon
