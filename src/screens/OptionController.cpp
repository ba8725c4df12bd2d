#include "screens/OptionController.h"

#include "core/Enums.h"
#include "platform/Node.h"
#include "screens/CanvasController.h"
#include "world/NodeLookup.h"

namespace ougon {

OptionController::~OptionController() {
    if (instance == this) instance = nullptr;
}

void OptionController::init() {
    Node& close = childAt(node(), "TabButton/MenuClose");
    need(close.button, close, "button").addListener([] {
        CanvasController::instance->closeMenuList(MENU_TYPE::OPTION);
    });
}

}  // namespace ougon
