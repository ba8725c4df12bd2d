/*
 * Puts the shared static state back to its starting values, drawing the wind direction at random.
 */
#include "core/GameData.h"

#include "base/Random.h"

namespace ougon {

void GameData::init() {
    init_start_flag = false;
    init_end_flag = false;
    scene = SCENE::LOGO;
    // The upper bound is excluded, so count 2 gives 0 or 1, both valid directions.
    wind_direction = static_cast<WINDOW_DIRECTION>(Random::range(0, count<WINDOW_DIRECTION>()));
    menu_type = MENU_TYPE::NONE;
    dialog_type = DIALOG_TYPE::NONE;
    select_tab = TAB_TYPE::HUMAN;
    facility_pos_idx = 0;
    treasure_conut = 0;
    game_speed = 1;
}

}  // namespace ougon
