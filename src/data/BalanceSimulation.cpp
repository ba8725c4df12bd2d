/*
 * Plays a model player second by second on the live UserData tables and reports first purchases
 * and the day everything was complete. BalanceSimulation::run resets the tables, then Player::run
 * alternates earning in playOneSecond with spending in buyWhatPays. The gold rates in UserData
 * follow from facility levels, so calcAddGold has to run after a level change before the rates are
 * read. The master tables must be loaded beforehand.
 */
#include "data/BalanceSimulation.h"

#include <cmath>
#include <optional>

#include "core/Common.h"
#include "core/Const.h"
#include "core/UserData.h"
#include "data/Mst.h"

namespace ougon {

namespace {
constexpr int kChestEvery = 135;  // seconds: the mean of the 90 to 180 s wait
constexpr int kSkillPeriod = Const::SKILL_RESET_TIME;
constexpr int kSkillTime = Const::SKILL_DO_TIME;
constexpr int kDaySeconds = 86400;
constexpr int kAwaySeconds = static_cast<int>(Const::RETURN_GAME_TIME_MAX);

struct Purchase {
    FACILITY_TYPE kind;
    int no;
    BigInt cost;
};

// Refers to the live record, so callers can change the level through it; at() throws when the
// record is missing, and startNewPlayer makes one for each master row.
int& level(FACILITY_TYPE kind, int no) { return UserData::facility_data.at(kind).at(no).lv; }

int levelOr0(FACILITY_TYPE kind, int no) {
    const auto& records = UserData::facility_data.at(kind);
    const auto it = records.find(no);
    // The lookups of no - 1 can fall before the first facility; a missing record counts as level
    // 0.
    return it == records.end() ? 0 : it->second.lv;
}

// The shop's can-get test and level limit.
bool canBuy(FACILITY_TYPE kind, int no) {
    const int lv = level(kind, no);
    if (lv >= Const::FACILITY_MAX_LV) return false;
    // A BASE is bought once, and needs the HUMAN and ANIMAL of the same number at level 50 or
    // more.
    if (kind == FACILITY_TYPE::BASE) return lv == 0 && levelOr0(FACILITY_TYPE::HUMAN, no) >= 50 && levelOr0(FACILITY_TYPE::ANIMAL, no) >= 50;
    // Owned facilities can be raised freely up to the limit. A first purchase looks one number
    // back: HUMAN 3 needs HUMAN 2 at level 100 and BASE 2 owned.
    return lv > 0 || (levelOr0(kind, no - 1) >= 100 && levelOr0(FACILITY_TYPE::BASE, no - 1) >= 1);
}

class Player {
public:
    explicit Player(const BalancePlayer& p) : p_(p) {
        // Weights of gold per tap and gold per second over a day of this player's habits, scaled to
        // integers so paybacks compare exactly.
        const double active = p.active_minutes * 60.0;
        // Everything paid in taps, as an average per active second: own taps, chests (10000 / 135
        // is about 74) and the skill worth ten taps a second while it runs.
        const double taps = p.taps_per_second + 10000.0 / kChestEvery + 10.0 * kSkillTime / kSkillPeriod;
        tap_weight_ = static_cast<int32_t>(std::lround(1000.0 * taps * active / kDaySeconds));
        // Away time counts double, as in run. With a cap of 10800 s, 60 active minutes and 4
        // returns give 1000 * (3600 + 86400) / 86400, rounded to 1042.
        second_weight_ = static_cast<int32_t>(std::lround(1000.0 * (active + 2.0 * p.returns_per_day * kAwaySeconds) / kDaySeconds));
    }

    BalanceResult run() {
        // startNewPlayer sets levels only, so the rates must be worked out before the first second
        // earns anything.
        UserData::calcAddGold();
        for (int day = 1; day <= p_.max_days; ++day) {
            for (int sec = 0; sec < p_.active_minutes * 60; ++sec) {
                playOneSecond(sec);
                if (sec % 5 == 0) buyWhatPays(day, sec);
            }
            // Away gold comes in one sum at the day's final rate, and can be spent from the next
            // day on.
            UserData::gold += UserData::second_gold * kAwaySeconds * 2 * p_.returns_per_day;
            if (finished()) {
                result_.finished_day = day;
                break;
            }
        }
        for (const auto& [no, m] : UserData::mission_data) result_.missions_achieved += m.achieve_flag;
        return std::move(result_);
    }

private:
    void playOneSecond(int sec) {
        // Periods count from the start of each day's play, so the skills are ready again every
        // day.
        const int in_period = sec % kSkillPeriod;
        UserData::skill_data.at(SKILL_TYPE::SKILL2).do_time = in_period < kSkillTime ? 1 : 0;
        // Fractions carry over: 2.5 taps per second gives 2 taps, then 3.
        tap_carry_ += p_.taps_per_second;
        for (; tap_carry_ >= 1.0; tap_carry_ -= 1.0) {
            UserData::addGold(GOLD_TYPE::TAP);
            ++UserData::tap_count;
        }
        if (in_period < kSkillTime) UserData::gold += UserData::tap_gold * 10;
        // Pays at seconds 134, 269 and so on, so 3600 seconds of play hold 26 chests.
        if (sec % kChestEvery == kChestEvery - 1) {
            UserData::gold += UserData::tap_gold * Const::TREASURE_ADD_GOLD_RATIO;
            ++UserData::treasure_count;
        }
        UserData::addGold(GOLD_TYPE::SECOND);
        UserData::updateMission();
        for (auto& [no, m] : UserData::mission_data) {
            // reward_flag keeps a mission from paying again in later seconds.
            if (m.achieve_flag && !m.reward_flag) {
                m.reward_flag = true;
                UserData::gold += Mst::mission_mst.at(no).gold;
            }
        }
    }

    BigInt weighted(const BigInt& tap, const BigInt& second) const { return tap * tap_weight_ + second * second_weight_; }

    // Gold per weighted second that buying it would add.
    BigInt gain(const Purchase& p) const {
        const BigInt before = weighted(UserData::tap_gold, UserData::second_gold);
        int& lv = level(p.kind, p.no);
        // Tries the purchase on the real tables, then undoes it. Both the level and the rates must
        // be restored, or later comparisons would start from a false state.
        ++lv;
        UserData::calcAddGold();
        const BigInt after = weighted(UserData::tap_gold, UserData::second_gold);
        --lv;
        UserData::calcAddGold();
        return after - before;
    }

    // Paybacks are compared by cross-multiplying: cost 100 for gain 10 beats cost 60 for gain 5,
    // as 100 * 5 < 60 * 10. Ties keep the earlier candidate.
    std::optional<Purchase> bestAffordable() const {
        std::optional<Purchase> best;
        BigInt best_gain;
        for (const auto& [kind, rows] : Mst::facility_mst) {
            for (const auto& [no, row] : rows) {
                if (!canBuy(kind, no)) continue;
                Purchase p{kind, no, Common::calcFacilityPrice(row.price, level(kind, no))};
                if (p.cost > UserData::gold) continue;
                const BigInt g = gain(p);
                // Skips purchases that add nothing, which also keeps both gains positive, as the
                // cross-multiplication needs.
                if (g <= 0) continue;
                // Shorter payback: cost / gain smaller, compared without division.
                if (!best || p.cost * best_gain < best->cost * g) {
                    best = std::move(p);
                    best_gain = g;
                }
            }
        }
        return best;
    }

    void buyWhatPays(int day, int sec) {
        // Searches afresh after each purchase, because it changes the gold left, the next price,
        // the gains and what is unlocked.
        while (const auto p = bestAffordable()) {
            UserData::gold -= p->cost;
            // Tests the old level while raising it, so only the step from 0 to 1 is recorded;
            // facilities owned from the start never appear.
            if (level(p->kind, p->no)++ == 0) {
                result_.first_owned.push_back({day, sec, p->kind, p->no, Mst::facility_mst.at(p->kind).at(p->no).name});
            }
            UserData::calcAddGold();
        }
    }

    bool finished() const {
        for (const auto& [kind, records] : UserData::facility_data) {
            for (const auto& [no, f] : records) {
                if (kind == FACILITY_TYPE::BASE ? f.lv < 1 : f.lv < Const::FACILITY_MAX_LV) return false;
            }
        }
        return true;
    }

    BalancePlayer p_;
    int32_t tap_weight_ = 0;
    int32_t second_weight_ = 0;
    double tap_carry_ = 0.0;
    BalanceResult result_;
};

// A new player: every facility at its starting level, every mission and skill fresh.
void startNewPlayer() {
    UserData::gold = 0;
    UserData::tap_count = 0;
    UserData::treasure_count = 0;
    UserData::facility_data.clear();
    for (const auto& [kind, rows] : Mst::facility_mst) {
        // Facilities marked first start owned at level 1. The rest still get a record at level 0,
        // which level() relies on.
        for (const auto& [no, row] : rows) UserData::facility_data[kind][no] = FacilityData{no, row.first ? 1 : 0};
    }
    UserData::mission_data.clear();
    for (const auto& [no, row] : Mst::mission_mst) UserData::mission_data[no] = MissionData{no};
    UserData::skill_data.clear();
    for (const SKILL_TYPE s : values<SKILL_TYPE>()) UserData::skill_data[s] = SkillData{};
}
}  // namespace

BalanceResult BalanceSimulation::run(const BalancePlayer& player) {
    startNewPlayer();
    return Player(player).run();
}

}  // namespace ougon
