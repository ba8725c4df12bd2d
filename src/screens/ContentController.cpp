#include "screens/ContentController.h"

#include <string>

#include "core/Common.h"
#include "core/GameData.h"
#include "platform/Node.h"
#include "screens/CanvasController.h"
#include "world/NodeLookup.h"
#include "world/SeManager.h"

namespace ougon {

ContentController::~ContentController() {
    if (instance == this) instance = nullptr;
}

Node* ContentController::content(TAB_TYPE type) const {
    return &childAt(node(), "ScrollView/" + Common::convertCamel(name(type)) + "Content");
}

void ContentController::init() {
    Node& scroll = childAt(node(), "ScrollView");
    _scroll_rect = &need(scroll.scroll, scroll, "scroll view");
    for (TAB_TYPE type : values<TAB_TYPE>()) {
        if (type != GameData::select_tab) content(type)->setActive(false);
    }

    // Three tab buttons, then the close buttons.
    Node& tabs = childAt(node(), "TabButton");
    for (size_t i = 0; i < tabs.childCount(); ++i) {
        Node& child = *tabs.child(i);
        child.setActive(true);
        Button& button = need(child.button, child, "button");
        if (i < static_cast<size_t>(count<TAB_TYPE>())) {
            const auto type = static_cast<TAB_TYPE>(i);
            button.addListener([this, type] { changeNodeList(type); });
        } else {
            button.addListener([] { CanvasController::instance->closeMenuList(MENU_TYPE::MENU); });
        }
    }
}

void ContentController::updateNodeButton() {}

void ContentController::changeNodeList(TAB_TYPE type) {
    if (type == GameData::select_tab) return;
    SeManager::instance->playSe(SE::SE3);
    content(GameData::select_tab)->setActive(false);
    GameData::select_tab = type;
    Node* shown = content(type);
    shown->setActive(true);
    _scroll_rect->content = shown;
    _scroll_rect->setVerticalNormalizedPosition(1.f);
}

}  // namespace ougon
