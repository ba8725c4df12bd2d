/*
 * Binds the controller types to text names in one shared registry, in a single pass without
 * branches or state of its own. Each call pairs a class, as the template argument, with the string
 * a scene file uses for it, and here the two are spelled alike. The compiler cannot compare them,
 * so a string changed here has to be changed in the scene files too.
 */
#include "game/GameControllers.h"

#include "game/FeedController.h"
#include "game/GameManager.h"
#include "game/InitManager.h"
#include "platform/Controller.h"
#include "screens/BalloonController.h"
#include "screens/CanvasController.h"
#include "screens/ContentController.h"
#include "screens/MenuController.h"
#include "screens/MissionController.h"
#include "screens/OpeningController.h"
#include "screens/OptionController.h"
#include "screens/SafeAreaController.h"
#include "screens/ScrollHintController.h"
#include "screens/TitleController.h"
#include "screens/TransferController.h"
#include "services/BgmManager.h"
#include "services/DialogManager.h"
#include "services/SeManager.h"
#include "services/ToastController.h"
#include "world/CameraController.h"
#include "world/CloudManager.h"
#include "world/FacilityController.h"
#include "world/FacilityManager.h"
#include "world/FacilityPosManager.h"
#include "world/SunController.h"
#include "world/TreasureController.h"
#include "world/TreasureManager.h"

namespace ougon {

// Has to run before a scene that names one of these controllers is loaded. The order of the calls
// does not set the order of initialisation: GameManager::initControllers() fixes that itself.
void registerGameControllers() {
    ControllerRegistry& r = ControllerRegistry::instance();
    // Start-up and the game loop.
    r.add<InitManager>("InitManager");
    r.add<GameManager>("GameManager");
    r.add<FeedController>("FeedController");
    // Screens.
    r.add<CanvasController>("CanvasController");
    r.add<TitleController>("TitleController");
    r.add<TransferController>("TransferController");
    r.add<OpeningController>("OpeningController");
    r.add<MenuController>("MenuController");
    r.add<ContentController>("ContentController");
    r.add<MissionController>("MissionController");
    r.add<OptionController>("OptionController");
    r.add<DialogManager>("DialogManager");
    r.add<BalloonController>("BalloonController");
    r.add<SafeAreaController>("SafeAreaController");
    r.add<ToastController>("ToastController");
    r.add<ScrollHintController>("ScrollHintController");
    // The world.
    r.add<CameraController>("CameraController");
    // GameManager::initControllers() uses this controller, and others such as SeManager and
    // SunController, through their static instance pointers, so the game scene must contain them
    // before its first frame.
    r.add<BgmManager>("BgmManager");
    r.add<SeManager>("SeManager");
    r.add<SunController>("SunController");
    r.add<CloudManager>("CloudManager");
    r.add<FacilityManager>("FacilityManager");
    r.add<FacilityController>("FacilityController");
    r.add<FacilityPosManager>("FacilityPosManager");  // a layout aid for the position tables
    r.add<TreasureManager>("TreasureManager");
    r.add<TreasureController>("TreasureController");
}

}  // namespace ougon
