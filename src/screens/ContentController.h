#pragma once
// The shop list: one tab each for people, animals and bases, one row per master row (the last
// master row on top). Each row shows the facility, its level and earnings or its unlock
// conditions, and buys it (x1) or raises its level (x1, x10). A row's state follows only from the
// facility levels; updateNode rebuilds every row, updateNodeButton follows the gold every frame.

#include <optional>
#include <string>

#include "core/BigInt.h"
#include "core/EnumTypes.h"
#include "core/OrderedMap.h"
#include "platform/Controller.h"
#include "platform/SingleInstance.h"

namespace ougon {

class Node;
struct Button;
struct Image;
struct Label;
struct ScrollView;
struct MstData;

// The handles of one shop row and its two row values.
struct NodeData {
    Node* node = nullptr;
    Image* image = nullptr;  // "Image": the facility picture
    Label* name = nullptr;   // "NameBg/Name"
    Label* desc = nullptr;   // "Desc": earnings, or the unlock conditions
    Node* desc_node = nullptr;
    Node* button_obj = nullptr;  // "Button": x1
    Button* button = nullptr;
    Image* button_image = nullptr;
    Label* text = nullptr;  // "Button/Text"
    Label* gold = nullptr;  // "Button/Gold"
    Node* button10_obj = nullptr;  // "Button10": x10 (its caption is the template's)
    Button* button10 = nullptr;
    Label* gold10 = nullptr;  // "Button10/Gold"
    BigInt price_num;    // x1 price at the current level, internal units
    BigInt price10_num;  // x10 price, kept with it (compared with the gold every frame)
    bool buy_flag = false;  // the buttons follow the gold every frame
};

class ContentController : public Controller, public SingleInstance<ContentController> {
public:
    // Builds every row and binds the tab and close buttons; once per game scene.
    void init();
    // Recomputes every row's state, texts and price.
    void updateNode();
    void onLanguageChanged() override { updateNode(); }
    // Every frame past the title: enables the buy buttons the gold allows.
    void updateNodeButton();
    void changeNodeList(TAB_TYPE type);
    // Buys facility `no` of the tab's kind (num 1) or raises its level by `num`.
    void buyItem(TAB_TYPE tab_type, int no, int num);

    // The row of facility `no` of `type` (tests and the screenshots look at it).
    const NodeData& nodeData(FACILITY_TYPE type, int no) const { return _node_list.at(type).at(no); }

private:
    Node* content(TAB_TYPE type) const;
    NodeData makeRow(TAB_TYPE type, int no, Node& container, const std::string& picture, const std::string& row_name);
    void updateRow(FACILITY_TYPE type, int no, NodeData& row);
    static void placeDesc(NodeData& row, bool conditions);
    void markSelectedTab();

    std::string _node_prefab;
    ScrollView* _scroll_rect = nullptr;
    OrderedMap<TAB_TYPE, Node*> _content;
    OrderedMap<FACILITY_TYPE, OrderedMap<int, NodeData>> _node_list;
    // The prices nearest the balance the buttons were last set for, either side (none where no
    // price is): while the balance stays between them, no button changes. Unset after a row
    // changed.
    bool _buttons_set = false;
    std::optional<BigInt> _buttons_affordable;    // the highest price at most that balance
    std::optional<BigInt> _buttons_unaffordable;  // the lowest price above it
    Node* _tab_button = nullptr;
};

}  // namespace ougon
