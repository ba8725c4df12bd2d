#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Const.h"
#include "core/Enums.h"
#include "core/GameData.h"
#include "core/Log.h"

namespace ougon {
namespace {

TEST(Enums, NumbersAndNamesAreTheStoredOnes) {
    EXPECT_EQ(toInt(SCENE::DIALOG), 5);
    EXPECT_EQ(toInt(FACILITY_ANIME::NORMAL), 1);
    EXPECT_EQ(toInt(SKILL_TYPE::SKILL1), 1);
    EXPECT_EQ(toInt(SE::SE10), 10);
    EXPECT_EQ(toInt(InputPhase::None), -1);
    EXPECT_EQ(toInt(TAB_TYPE::BASE), toInt(FACILITY_TYPE::BASE));
    EXPECT_EQ(name(SCENE::MENU_MOVE), "MENU_MOVE");
    EXPECT_EQ(name(FACILITY_TYPE::ANIMAL), "ANIMAL");
    EXPECT_EQ(name(SKILL_TYPE::SKILL3), "SKILL3");
    EXPECT_EQ(name(InputPhase::Began), "Began");
    EXPECT_EQ(name(DIALOG_TYPE::RETURN), "RETURN");
    // A number without an enumerator gives an empty name instead of failing. The way back is
    // case-sensitive and gives nullopt for an unknown name.
    EXPECT_EQ(name(static_cast<SCENE>(42)), "");
    EXPECT_EQ(fromName<SE>("SE7"), SE::SE7);
    EXPECT_EQ(fromName<SE>("se7"), std::nullopt);
    EXPECT_EQ(count<WINDOW_DIRECTION>(), 2);
}

// The comparison is strict, so two neighbours with the same number fail as well. Starting at 1
// keeps i - 1 in range and lets an empty list pass.
template <typename E>
void expectAscending() {
    const auto all = values<E>();
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LT(toInt(all[i - 1]), toInt(all[i])) << name(all[i]);
}

TEST(Enums, EveryWalkIsAscending) {
    expectAscending<SCENE>();
    expectAscending<GOLD_TYPE>();
    expectAscending<FACILITY_TYPE>();
    expectAscending<FACILITY_ANIME>();
    expectAscending<SKILL_TYPE>();
    expectAscending<SE>();
    expectAscending<InputPhase>();
    // A missing value would not disturb the ascending order, so the count is checked separately.
    EXPECT_EQ(values<SE>().size(), 11u);
}

TEST(Const, PlacementListsHoldEveryPoint) {
    EXPECT_EQ(Const::FACILITY_CHARA_POS_LIST[0], (Vec2{80, 49}));
    EXPECT_EQ(Const::FACILITY_CHARA_POS_LIST[29], (Vec2{-191, -175}));
    EXPECT_EQ(Const::FACILITY_CHARA_POS_LIST[13], (Vec2{-157, -111}));
    EXPECT_EQ(Const::FACILITY_BASE_POS_LIST[8], (Vec2{333, 191}));
    EXPECT_EQ(Const::FACILITY_BASE_POS_LIST[14], (Vec2{281, 141}));
    std::set<std::pair<float, float>> distinct;
    for (const Vec2& p : Const::FACILITY_CHARA_POS_LIST) distinct.insert({p.x, p.y});
    EXPECT_EQ(distinct.size(), 30u);
}

// The fields first get values other than the start values, so an init() that skipped one of them
// would be noticed.
TEST(GameData, InitSetsStartValuesAndKeepsThePositionList) {
    GameData::scene = SCENE::DIALOG;
    GameData::game_speed = 1000;
    GameData::facility_pos_idx = 7;
    GameData::treasure_conut = 1;
    GameData::select_tab = TAB_TYPE::BASE;
    // The wind direction may differ from one init() to the next. With even odds, 200 rounds would
    // miss one side with a chance of about 2^-199.
    std::set<WINDOW_DIRECTION> seen;
    for (int i = 0; i < 200; ++i) {
        GameData::init();
        seen.insert(GameData::wind_direction);
    }
    EXPECT_EQ(seen, (std::set{WINDOW_DIRECTION::RIGHT, WINDOW_DIRECTION::LEFT}));
    EXPECT_EQ(GameData::scene, SCENE::LOGO);
    EXPECT_EQ(GameData::game_speed, 1);
    EXPECT_EQ(GameData::facility_pos_idx, 0);
    EXPECT_EQ(GameData::treasure_conut, 0);
    EXPECT_EQ(GameData::select_tab, TAB_TYPE::HUMAN);
    EXPECT_FALSE(GameData::init_start_flag);
    // Must stop the test on a wrong size, because the loop below indexes up to 29.
    ASSERT_EQ(GameData::facility_chara_pos_list.size(), 30u);
    for (std::size_t i = 0; i < 30; ++i) EXPECT_EQ(GameData::facility_chara_pos_list[i], Const::FACILITY_CHARA_POS_LIST[i]);
}

TEST(Log, RecordsOnlyInDevelopmentModeAndKeepsFirstPosition) {
    Const::DEBUG = false;
    Log::setDebugLog("ignored", "x");
    EXPECT_EQ(Log::getDebugLog(), "");

    // The exact text expected below needs a log without earlier entries, so "ignored" must really
    // have been dropped while DEBUG was off.
    Const::DEBUG = true;
    Log::setDebugLog("シーン", std::string(name(SCENE::GAME)));
    Log::setDebugLog("入力", "None");
    // Writing a known key again replaces its value in place, so シーン stays ahead of 入力.
    Log::setDebugLog("シーン", std::string(name(SCENE::MENU)));
    EXPECT_EQ(Log::getDebugLog(), "シーン:MENU\n入力:None\n");
    Const::DEBUG = false;
    // Switching DEBUG off makes the log read as empty even though entries were recorded.
    EXPECT_EQ(Log::getDebugLog(), "");
}

}  // namespace
}  // namespace ougon
