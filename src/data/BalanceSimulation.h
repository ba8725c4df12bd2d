#pragma once
// A player model run against the master tables, to see how long the progression lasts. The game's
// own rules do the work (UserData::calcAddGold, addGold, updateMission, calcFacilityPrice); the model
// adds the habits of a steady player:
// - `active_minutes` of play a day, tapping `taps_per_second`, opening every chest (one every
//   135 s, the mean wait, each paying 10000 taps after its video), using skills 1 and 2 whenever
//   they are ready, and collecting mission rewards as soon as they are achieved;
// - `returns_per_day` returns to the game after at least three hours away, each paying the three-hour
//   cap of gold per second, doubled by the video;
// - every five seconds of play, buys what it can afford, always the purchase with the shortest
//   payback time for this way of playing.
// It changes UserData: run it in a tool, never inside the game.

#include <string>
#include <vector>

#include "core/Enums.h"

namespace ougon {

struct BalancePlayer {
    int active_minutes = 60;
    double taps_per_second = 3.0;
    int returns_per_day = 4;
    int max_days = 365;
};

struct BalanceEvent {
    int day = 0;                // 1-based day of play
    int active_seconds = 0;     // seconds of play that day when it happened
    FACILITY_TYPE kind = FACILITY_TYPE::HUMAN;
    int no = 0;
    std::string name;
};

struct BalanceResult {
    std::vector<BalanceEvent> first_owned;  // in the order they happened
    int finished_day = 0;                   // every facility owned and every person and animal at level 100; 0: not within max_days
    int missions_achieved = 0;
};

class BalanceSimulation {
public:
    // Uses Mst::facility_mst and Mst::mission_mst as loaded.
    static BalanceResult run(const BalancePlayer& player);
};

}  // namespace ougon
