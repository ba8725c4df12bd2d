/*
 * Gathers compile-time constants as static members of one class, which has no instance data and no
 * functions. Deployment values are forwarded from BuildSettings.h, so changing one means
 * rebuilding; the rest are literals. The two position tables depend on their order: base 1 stands
 * at {100, 180} through index 0, so inserting an entry shifts the ones after it. DEBUG is the one
 * writable member, and code that reads it before start-up sets it sees false.
 */
#pragma once
// The game's fixed vocabulary: numbers, texts, resource paths, placement lists and the deployment
// settings of this build. Everything is fixed for the run except DEBUG, which start-up sets once.

#include <array>
#include <string_view>

#include "BuildSettings.h"
#include "base/Math.h"

namespace ougon {

// Static constexpr members are implicitly inline, and DEBUG is marked so, which lets many sources
// include this header without a separate definition.
class Const {
public:
    // Development mode: true exactly when the application identifier contains "dev".
    static inline bool DEBUG = false;

    static constexpr std::string_view ADS_GAME_ID_IOS = build::ADS_GAME_ID_IOS;
    static constexpr std::string_view ADS_GAME_ID_ANDROID = build::ADS_GAME_ID_ANDROID;
    static constexpr std::string_view FIREBASE_DB_URL_DEV = build::FIREBASE_DB_URL_DEV;
    static constexpr std::string_view FIREBASE_DB_URL_PROD = build::FIREBASE_DB_URL_PROD;
    static constexpr std::string_view OPTION_URL = build::OPTION_URL;

    static constexpr float BG_WIDTH = 750.0f;
    static constexpr float BG_HIGHT = 667.0f;

    // Both prefixes end in a slash, so a resource name can be appended directly.
    static constexpr std::string_view RESOURCE_PREFAB_PATH = "Prefabs/";
    static constexpr std::string_view RESOURCE_SPRITE_PATH = "Sprites/";

    // The values ascend with wide gaps, which leaves room for offsets within a group: from 2000,
    // an offset of up to 1999 stays below the facility bases at 4000.
    static constexpr int ORDER_CLOUD_BACK = 0;
    static constexpr int ORDER_CLOUD_FRONT = 2000;
    static constexpr int ORDER_FACILITY_BASE = 4000;
    static constexpr int ORDER_FACILITY_CHARA = 5000;
    static constexpr int ORDER_TREASURE = 6000;

    static constexpr int CALC_GOLD_COEFFICIENT = 100;
    static constexpr float CAMERA_SLIDE_COEFFICIENT = 0.5f;
    static constexpr float SUN_CIRCLE_ROTATION_TIME = 20.0f;

    static constexpr float CLOUD_CREATE_TIME_MIN = 5.0f;
    static constexpr float CLOUD_CREATE_TIME_MAX = 10.0f;
    static constexpr float CLOUD_MOVE_TIME_MIN = 15.0f;
    static constexpr float CLOUD_MOVE_TIME_MAX = 30.0f;
    static constexpr float CLOUD_INIT_POS_Y_MIN = 200.0f;
    // Half of BG_HIGHT: 667 / 2 = 333.5. Nothing ties the two together, so a change of height has
    // to be repeated here.
    static constexpr float CLOUD_INIT_POS_Y_MAX = 333.5f;

    // The paths are slash-separated and written out in full, so renaming a parent means editing
    // each path beneath it: "MenuPanel" occurs in five of them. FeedPanel sits outside SafeArea.
    static constexpr std::string_view CANVAS_ROOT_PATH = "SafeArea";
    static constexpr std::string_view CANVAS_TITLEPANEL_PATH = "SafeArea/TitlePanel";
    static constexpr std::string_view CANVAS_MENUBUTTON_PATH = "SafeArea/MenuButton";
    static constexpr std::string_view CANVAS_MENUPANEL_PATH = "SafeArea/MenuPanel";
    static constexpr std::string_view CANVAS_MENULIST_PATH = "SafeArea/MenuPanel/MenuList";
    static constexpr std::string_view CANVAS_MISSIONLIST_PATH = "SafeArea/MenuPanel/MissionList";
    static constexpr std::string_view CANVAS_OPTION_PATH = "SafeArea/MenuPanel/Option";
    static constexpr std::string_view CANVAS_GOLD_PATH = "SafeArea/MenuPanel/Gold";
    static constexpr std::string_view CANVAS_FEEDPANEL_PATH = "FeedPanel";

    static constexpr int FACILITY_MAX_LV = 100;
    static constexpr int FACILITY_MAX_LV_ADD_GOLD_RATIO = 10;
    static constexpr int FACILITY_NEXT_BUY_LV = 10;
    // A percentage, matching the rule given for Common::calcFacilityAddGold: a base of 100 at
    // level 4 gives 100 + 3 * 10 = 130. It is a whole number, as BigInt multiplies and divides by
    // int32_t.
    static constexpr int FACILITY_LV_ADD_GOLD_RATIO = 10;
    // Also a percentage, but compounded and truncated at each step under the rule for
    // Common::calcFacilityPrice: a base of 100 costs 105 at level 2 and 110 at level 3, from
    // 110.25.
    static constexpr int FACILITY_LV_PRICE_RATIO = 5;
    static constexpr float FACILITY_ANIME_TIME_MIN = 15.0f;
    static constexpr float FACILITY_ANUME_TIME_MAX = 30.0f;

    static constexpr int MISSION_RECEIVE_SIBLING_INDEX = 10000;

    static constexpr float RETURN_GAME_TIME_MIN = 60.0f;
    static constexpr float RETURN_GAME_TIME_MAX = 10800.0f;

    static constexpr float TREASURE_APPEAR_TIME_MIN = 90.0f;
    static constexpr float TREASURE_APPEAR_TIME_MAX = 180.0f;
    static constexpr int TREASURE_COUNT_MAX = 1;
    static constexpr int TREASURE_ADD_GOLD_RATIO = 10000;

    static constexpr int SAVE_INTERVAL = 3;


    static constexpr float BALLOON_DISPLAY_TIME = 5.0f;
    static constexpr float BALLOON_DISPLAY_WAIT_TIME = 10.0f;

    // Field positions of people and animals, taken strictly in placement order.
    static constexpr std::array<Vec2, 30> FACILITY_CHARA_POS_LIST = {{
        {80, 49},     {13, 35},    {-103, 112}, {16, 121},    {-128, -156}, {104, -147},
        {-8, -146},   {-87, -79},  {-121, -38}, {-120, 37},   {156, -93},   {72, -87},
        {-16, -91},   {-157, -111}, {17, -32},  {-44, 2},     {-44, 84},    {-191, -33},
        {-174, 105},  {138, 15},   {110, -32},  {130, -196},  {43, -180},   {202, -123},
        {173, 87},    {185, -26},  {204, 38},   {105, 102},   {-184, 38},   {-191, -175},
    }};

    // Field positions of bases: index n - 1 belongs to base number n.
    static constexpr std::array<Vec2, 15> FACILITY_BASE_POS_LIST = {{
        {100, 180},  {164, 170},  {127, 208},  {-87, 191},   {-208, 169},
        {-158, 222}, {72, -220},  {-54, -220}, {333, 191},   {199, -220},
        {-182, -220}, {-310, -220}, {-280, 203}, {310, -220}, {281, 141},
    }};
};

}  // namespace ougon
