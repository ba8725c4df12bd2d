/*
 * Turns finished simulation runs into the text and the JSON of the balance command. Both walk the
 * same BalanceResult and treat a day of 0 as "did not happen", which becomes a sentence in the
 * text and null in the JSON. Amounts and times pass through small helpers first, so that units and
 * rounding agree. The mission table must be loaded before the text is made, since its size is
 * printed.
 */
#include "BalanceOutput.h"
#include "Printed.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/Common.h"
#include "data/Mst.h"

namespace ougon {

namespace {
// Amounts are kept in hundredths of a gold, and the division drops the fraction: 199 is shown as
// 1.
std::string readable(const BigInt& internal) { return Common::getReadableString(internal / 100); }

// Hours and minutes of play, with the seconds dropped: 3725 gives 01:02.
std::string clock(int seconds) { return printed("%02d:%02d", seconds / 3600, seconds / 60 % 60); }

// Rounds to a tenth of a minute: 100 seconds are 16.67 tenths, rounded to 17, so 1.7.
double waitMinutes(const BalanceWait& w) { return std::round(w.seconds / 6.0) / 10.0; }
}  // namespace

// Kinds must differ in their first letter, or two facilities would share one key in the JSON.
std::string facilityKey(FACILITY_TYPE kind, int no) { return std::string(1, name(kind)[0]) + std::to_string(no); }

std::string balanceText(const BalanceRun& run) {
    const BalancePlayer& p = run.player;
    const BalanceResult& r = run.result;
    std::string out = printed("== %s: %d min a day, %g taps a second, %d returns a day, videos %s\n", p.name.c_str(),
                             p.active_minutes, p.taps_per_second, p.returns_per_day,
                             std::string(videoHabitName(p.videos)).c_str());
    out += "day  play   facility\n";
    for (const BalanceEvent& e : r.first_owned) {
        out += printed("%3d  %s  %s %d %s\n", e.day, clock(e.active_seconds).c_str(),
                      Common::convertCamel(name(e.kind)).c_str(), e.no, e.name.c_str());
    }
    out += "day  gold        gold/tap    gold/second\n";
    for (std::size_t d = 0; d < r.days.size(); ++d) {
        const BalanceDay& day = r.days[d];
        // The index starts at 0 and days at 1, hence d + 1.
        out += printed("%3zu  %-10s  %-10s  %s\n", d + 1, readable(day.gold).c_str(), readable(day.tap_gold).c_str(),
                      readable(day.second_gold).c_str());
    }
    if (r.all_bought_day > 0) out += printed("every facility bought on day %d\n", r.all_bought_day);
    else out += printed("not every facility bought within %d days\n", p.max_days);
    if (r.finished_day > 0) out += printed("everything at its top level on day %d\n", r.finished_day);
    else out += printed("not finished within %d days\n", p.max_days);
    const BalanceWait& w = r.longest_wait_after_week;
    // A wait of 0 seconds leaves the line out altogether.
    if (w.seconds > 0) {
        out += printed("longest wait after day 7: %.1f minutes of play, from day %d %s to ", waitMinutes(w), w.from_day,
                      clock(w.from_second).c_str());
        // A to_day of 0 marks a wait that no purchase ended before the simulation stopped.
        out += w.to_day > 0 ? printed("day %d %s, %s to Lv%d\n", w.to_day, clock(w.to_second).c_str(),
                                     facilityKey(w.kind, w.no).c_str(), w.lv)
                            : std::string("the end\n");
    }
    out += printed("longest wait in the first ten minutes: %d seconds\n", r.longest_wait_first_ten_minutes);
    out += printed("missions achieved: %d of %zu\n", r.missions_achieved, Mst::mission_mst.size());
    return out;
}

std::string balanceJson(const std::vector<BalanceRun>& runs) {
    // The ordered type keeps the fields in the order written here; the plain json type would sort
    // them by name.
    nlohmann::ordered_json players = nlohmann::ordered_json::array();
    for (const auto& [p, r] : runs) {
        nlohmann::ordered_json first = nlohmann::ordered_json::object();
        // The braces make a two-number array of day and whole minute: day 3 at 754 seconds becomes
        // [3, 12].
        for (const BalanceEvent& e : r.first_owned) first[facilityKey(e.kind, e.no)] = {e.day, e.active_seconds / 60};
        players.push_back({
            {"name", p.name},
            {"minutes_per_day", p.active_minutes},
            {"taps_per_second", p.taps_per_second},
            {"returns_per_day", p.returns_per_day},
            {"videos", videoHabitName(p.videos)},
            {"first_bought", first},
            {"all_bought_day", r.all_bought_day > 0 ? nlohmann::ordered_json(r.all_bought_day) : nlohmann::ordered_json()},
            {"longest_wait_minutes_after_day_7", waitMinutes(r.longest_wait_after_week)},
        });
    }
    return nlohmann::ordered_json{{"players", players}}.dump(2) + "\n";
}

}  // namespace ougon
