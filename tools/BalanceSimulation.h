#pragma once
// A player model run against the master tables, to see how long the progression lasts. The game's
// own rules do the work (UserData::calcAddGold, updateMission, Common::calcFacilityPrice); the model
// adds the habits of a steady player:
// - `active_minutes` of play a day in `returns_per_day` sessions (one when there are none), tapping
//   `taps_per_second`, using skills 1 and 2 whenever they are ready (and skill 3, a video, to
//   recharge them when it watches every video), and collecting mission rewards as soon as they are
//   achieved;
// - every session but the very first starts with a return after at least three hours away, paying
//   the three-hour cap of gold per second (doubled when the player watches return videos), with
//   the skills recharged and a chest waiting; then a chest every 135 s of play (the mean wait),
//   whose 10000 taps of gold are paid only when the player watches chest videos;
// - every five seconds of play, buys what it can afford, always the purchase with the shortest
//   payback time for this way of playing.
// It changes UserData: run it in a tool or a test, never inside the game.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BigInt.h"
#include "core/Enums.h"

namespace ougon {

// Which rewarded videos the player watches to the end.
enum class VideoHabit { ALL, NONE, CHESTS, RETURNS };

std::string_view videoHabitName(VideoHabit habit);  // all, none, chests, returns
std::optional<VideoHabit> parseVideoHabit(std::string_view name);

struct BalancePlayer {
    std::string name = "player";
    int active_minutes = 60;
    double taps_per_second = 3.0;
    int returns_per_day = 4;
    VideoHabit videos = VideoHabit::ALL;
    int max_days = 365;

    // Casual (10 minutes a day), regular (60) and devoted (180), each with every video and with none.
    static std::vector<BalancePlayer> standard();
};

struct BalanceEvent {
    int day = 0;             // 1-based day of play
    int active_seconds = 0;  // seconds of play that day when it happened
    FACILITY_TYPE kind = FACILITY_TYPE::HUMAN;
    int no = 0;
    std::string name;
};

// The state at the end of a day of play.
struct BalanceDay {
    BigInt gold;         // internal units
    BigInt tap_gold;     // per tap
    BigInt second_gold;  // per second, before the skill doubling
};

// The play between two purchases (or from the last purchase to the end of the run).
struct BalanceWait {
    int seconds = 0;  // of play
    int from_day = 0;
    int from_second = 0;
    int to_day = 0;  // 0: no purchase followed within the run
    int to_second = 0;
    // The purchase that ended it: the facility and the level it rose to.
    FACILITY_TYPE kind = FACILITY_TYPE::HUMAN;
    int no = 0;
    int lv = 0;
};

struct BalanceResult {
    std::vector<BalanceEvent> first_owned;  // in the order they happened; starting facilities on day 1 at 0
    std::vector<BalanceDay> days;           // days[d - 1] for day d
    int all_bought_day = 0;                 // every facility owned; 0: not within max_days
    int finished_day = 0;                   // also every person and animal at level 100; 0: not within max_days
    int missions_achieved = 0;
    // The longest wait ending after day 7, until every facility is owned.
    BalanceWait longest_wait_after_week;
    // The longest wait within the first ten minutes of play, counted from the start.
    int longest_wait_first_ten_minutes = 0;  // seconds
};

class BalanceSimulation {
public:
    // Uses Mst::facility_mst and Mst::mission_mst as loaded.
    static BalanceResult run(const BalancePlayer& player);
};

}  // namespace ougon
