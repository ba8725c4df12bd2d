#pragma once
// State of the running game that outlives scenes: scene state, open menu and dialog, wind, the
// placement cursor for people and animals, chests on the field and the development game speed.

#include <vector>

#include "base/Math.h"
#include "core/Const.h"
#include "core/Enums.h"

namespace ougon {

class GameData {
public:
    static inline bool init_start_flag = false;
    static inline bool init_end_flag = false;
    static inline SCENE scene = SCENE::LOGO;
    static inline WINDOW_DIRECTION wind_direction = WINDOW_DIRECTION::RIGHT;
    static inline MENU_TYPE menu_type = MENU_TYPE::NONE;
    static inline DIALOG_TYPE dialog_type = DIALOG_TYPE::NONE;
    static inline TAB_TYPE select_tab = TAB_TYPE::HUMAN;
    // Filled once from Const::FACILITY_CHARA_POS_LIST; init never resets it.
    static inline std::vector<Vec2> facility_chara_pos_list{Const::FACILITY_CHARA_POS_LIST.begin(),
                                                            Const::FACILITY_CHARA_POS_LIST.end()};
    static inline int facility_pos_idx = 0;
    static inline int treasure_conut = 0;  // chests on the field right now
    static inline int game_speed = 1;

    // Start values of a run; called by the application-wide initialisation.
    static void init();
};

}  // namespace ougon
