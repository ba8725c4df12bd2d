#include "screens/MissionController.h"

#include "core/Enums.h"
#include "platform/Node.h"
#include "screens/CanvasController.h"
#include "world/NodeLookup.h"

namespace ougon {

MissionController::~MissionController() {
    if (instance == this) instance = nullptr;
}

void MissionController::init() {
    Node& close = childAt(node(), "TabButton/MenuClose");
    need(close.button, close, "button").addListener([] {
        CanvasController::instance->closeMenuList(MENU_TYPE::MISSION);
    });
}

void MissionController::updateNode() {}

}  // namespace ougon
