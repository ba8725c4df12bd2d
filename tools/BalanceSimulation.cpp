/*
 * Plays the game's own rules forward day by day for a modelled player and records when facilities
 * are first owned, how the income grows and how long the waits between purchases last. Each run
 * resets the global UserData, then splits every day into sessions and every session into short
 * steps: buy whatever pays back soonest, then earn for a few seconds. Gold, levels, missions and
 * skills live in UserData, so two runs must not overlap. The gold rates there are derived from the
 * levels, so each level change has to be followed by UserData::calcAddGold before the rates are
 * read again.
 */
#include "BalanceSimulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "core/Common.h"
#include "core/Const.h"
#include "core/Skills.h"
#include "core/TreasureWait.h"
#include "data/Mst.h"
#include "data/ShopUnlock.h"
#include "data/UserData.h"

namespace ougon {

namespace {
constexpr int kChestEvery = static_cast<int>(TreasureWait::mean());
constexpr int kDaySeconds = 86400;
constexpr int kAwaySeconds = static_cast<int>(Const::RETURN_GAME_TIME_MAX);
constexpr int kStep = 5;  // seconds of play simulated at once; the player buys between steps
constexpr int kFirstWeek = 7;
constexpr int kFirstMinutes = 600;

// Both name lookups below read this one table, so a habit's printed name is also the name that
// parses back to it.
constexpr std::pair<VideoHabit, std::string_view> kHabitNames[] = {
    {VideoHabit::ALL, "all"}, {VideoHabit::NONE, "none"}, {VideoHabit::CHESTS, "chests"}, {VideoHabit::RETURNS, "returns"}};

struct Purchase {
    FACILITY_TYPE kind;
    int no;
    BigInt cost;
};

// Returns a reference into UserData, so writing through it changes the player's real level; at()
// throws for a facility that has no record.
int& level(FACILITY_TYPE kind, int no) { return UserData::facility_data.at(kind).at(no).lv; }

// The shop's offer: a level up of an owned row below the level limit, or a row the unlock chain
// lets be got (the simulated player buys a base once and does not level it).
bool canBuy(FACILITY_TYPE kind, int no) {
    const int lv = level(kind, no);
    if (lv >= Const::FACILITY_MAX_LV) return false;
    if (kind == FACILITY_TYPE::BASE) return lv == 0 && shop_unlock::canGet(kind, no);
    return lv > 0 || shop_unlock::canGet(kind, no);
}

bool watchesChests(VideoHabit v) { return v == VideoHabit::ALL || v == VideoHabit::CHESTS; }
bool watchesReturns(VideoHabit v) { return v == VideoHabit::ALL || v == VideoHabit::RETURNS; }

// Taps a second the automatic taps add on average to a player who uses each skill when it is ready.
double meanAutoTaps() {
    // Each skill counts as its taps a second times the share of time it runs: 10 taps a second for
    // 30 s out of every 300 s would average 1. Video skills are left out.
    double taps = 0.0;
    for (const Skill& s : Skills::ALL)
        if (!s.video) taps += double(s.auto_taps_per_second) * s.effect_seconds / s.recharge_seconds;
    return taps;
}

class Player {
public:
    explicit Player(const BalancePlayer& p) : p_(p) {
        // Weights of gold per tap and gold per second over a day of this player's habits, scaled to
        // integers so paybacks compare exactly.
        const double active = p.active_minutes * 60.0;
        // A watched chest is spread evenly over the wait between chests: 10000 taps every 135 s
        // count as about 74 taps a second.
        const double chest_taps = watchesChests(p.videos) ? double(Const::TREASURE_ADD_GOLD_RATIO) / kChestEvery : 0.0;
        const double taps = p.taps_per_second + chest_taps + meanAutoTaps();
        const double away = double(std::max(p.returns_per_day, 0)) * kAwaySeconds * (watchesReturns(p.videos) ? 2 : 1);
        tap_weight_ = static_cast<int32_t>(std::lround(1000.0 * taps * active / kDaySeconds));
        // With 60 active minutes, four returns capped at 10800 s and return videos watched, this
        // is 1000 * (3600 + 86400) / 86400, rounded to 1042. It can exceed 1000 because doubled
        // returns pay for more seconds than the day has.
        second_weight_ = static_cast<int32_t>(std::lround(1000.0 * (active + away) / kDaySeconds));
    }

    BalanceResult run() {
        // The reset leaves the gold rates alone, so they must be derived from the starting levels
        // before anything is earned or compared.
        UserData::calcAddGold();
        listOffers();
        for (const auto& [kind, records] : UserData::facility_data) {
            for (const auto& [no, f] : records) {
                if (f.lv > 0) result_.first_owned.push_back({1, 0, kind, no, Mst::facility_mst.at(kind).at(no).name});
            }
        }
        const int sessions = std::max(p_.returns_per_day, 1);
        const int day_seconds = p_.active_minutes * 60;
        for (day_ = 1; day_ <= p_.max_days; ++day_) {
            for (int s = 0; s < sessions; ++s) {
                // Each session begins where the one before ended, so rounding loses no second of
                // the day: 600 s in two sessions gives 0 to 300 and 300 to 600. With more sessions
                // than seconds some are empty and are skipped.
                const int begin = day_seconds * s / sessions;
                const int end = day_seconds * (s + 1) / sessions;
                if (begin < end) playSession(begin, end);
            }
            result_.days.push_back({UserData::gold, UserData::tap_gold, UserData::second_gold});
            if (finished()) {
                result_.finished_day = day_;
                break;
            }
        }
        // Still missing a facility at the end, the run closes the open wait here; otherwise it
        // would never be measured.
        if (!result_.all_bought_day) endWait({}, nullptr);
        for (const auto& [no, m] : UserData::mission_data) result_.missions_achieved += m.achieve_flag;
        // Moves the result out of the member, so run() can be called once per Player.
        return std::move(result_);
    }

private:
    void playSession(int begin, int end) {
        // A new player's first session follows no time away.
        if (p_.returns_per_day > 0 && play_second_ > 0) {
            UserData::gold += UserData::second_gold * kAwaySeconds * (watchesReturns(p_.videos) ? 2 : 1);
            // Time away recharges every skill and also ends any effect still running from the
            // session before.
            for (auto& [type, record] : UserData::skill_data) record.do_time = record.reset_time = 0;
            // Zero makes a chest due in the session's first step. That step leaves -5 + 135 = 130,
            // so the next one comes in the step that completes 135 s of play.
            chest_wait_ = 0;
        }
        for (int sec = begin; sec < end; sec += kStep) {
            // Buying comes before playing, so gold from a return is spent at once and the new
            // rates already apply to this step.
            buyWhatPays(sec);
            const int seconds = std::min(kStep, end - sec);
            play(seconds);
            play_second_ += seconds;
        }
    }

    // The skills used at once, together whenever all of them are ready.
    void useReadySkills() {
        // One skill still recharging holds all of them back, which keeps their effects
        // overlapping.
        for (const Skill& s : Skills::ALL)
            if (!s.video && UserData::skill_data[s.type].reset_time > 0) return;
        for (const Skill& s : Skills::ALL)
            if (!s.video) Skills::use(s.type, UserData::skill_data[s.type]);
    }

    void useSkills() {
        useReadySkills();
        // The skill reset behind a video, once the effects it would renew are over.
        if (p_.videos != VideoHabit::ALL) return;
        for (const Skill& s : Skills::ALL) {
            if (!s.resets_others || UserData::skill_data[s.type].reset_time > 0) continue;
            // The ready skills were used just before, so a fresh effect blocks the reset until its
            // time has run out; resetting earlier would waste what is left of it.
            bool effects_over = true;
            for (const Skill& other : Skills::ALL)
                if (other.covered_by_reset && UserData::skill_data[other.type].do_time > 0) effects_over = false;
            if (!effects_over || !Skills::anythingToReset(UserData::skill_data)) continue;
            Skills::resetOthers(UserData::skill_data);
            useReadySkills();
        }
    }

    // A few seconds of play at once: the skills' times and the chests' wait are multiples of the step.
    void play(int seconds) {
        // Skills start before the step's income is added up, so their effects count from its first
        // second.
        useSkills();
        // The fraction of a tap is carried over: 2.5 taps a second give 12.5 in a 5 s step, so 12
        // taps now and 13 in the next.
        tap_carry_ += p_.taps_per_second * seconds;
        const int taps = static_cast<int>(tap_carry_);
        tap_carry_ -= taps;
        UserData::tap_count += taps;
        int auto_taps = 0, second_units = seconds;
        for (const auto& [type, record] : UserData::skill_data) {
            // An effect that ends within the step counts just for the seconds it has left. A
            // factor of 2 running for all 5 s adds 5 more units, so 10 seconds' worth of gold is
            // paid.
            const int running = std::min(record.do_time, seconds);
            auto_taps += Skills::of(type).auto_taps_per_second * running;
            second_units += (Skills::of(type).second_gold_factor - 1) * running;
        }
        int chests = 0;
        // The wait runs on whether or not the player watches chest videos; an unwatched chest pays
        // nothing and is not added to treasure_count.
        if ((chest_wait_ -= seconds) <= 0) {
            chest_wait_ += kChestEvery;
            chests = watchesChests(p_.videos) ? 1 : 0;
        }
        UserData::treasure_count += chests;
        UserData::gold += UserData::tap_gold * (taps + auto_taps + chests * Const::TREASURE_ADD_GOLD_RATIO) +
                          UserData::second_gold * second_units;
        // Times are counted down after the income, which needed their values from the start of the
        // step.
        for (auto& [type, record] : UserData::skill_data) {
            record.do_time = std::max(record.do_time - seconds, 0);
            record.reset_time = std::max(record.reset_time - seconds, 0);
        }
        // Runs after the tap and chest counters have moved, so a mission reached in this step is
        // paid in it; reward_flag keeps it from being paid twice.
        UserData::updateMission();
        for (auto& [no, m] : UserData::mission_data) {
            if (m.achieve_flag && !m.reward_flag) {
                m.reward_flag = true;
                UserData::gold += Mst::mission_mst.at(no).gold;
            }
        }
    }

    BigInt weighted(const BigInt& tap, const BigInt& second) const { return tap * tap_weight_ + second * second_weight_; }

    // Gold per weighted second that buying it would add.
    BigInt gain(const Purchase& p) const {
        // Tries the purchase on the real UserData: raises the level, derives the rates, then puts
        // the level back. The second calcAddGold is essential, since without it the rates would
        // keep the income of a level not bought. The rates must be current on entry.
        const BigInt before = weighted(UserData::tap_gold, UserData::second_gold);
        int& lv = level(p.kind, p.no);
        ++lv;
        UserData::calcAddGold();
        const BigInt after = weighted(UserData::tap_gold, UserData::second_gold);
        --lv;
        UserData::calcAddGold();
        return after - before;
    }

    // The price of the next level, worked out again only when the level changed.
    const BigInt& price(FACILITY_TYPE kind, int no) {
        // The returned reference stays valid while other prices are added, because a std::map does
        // not move its entries.
        CachedPrice& c = prices_[{kind, no}];
        const int lv = level(kind, no);
        if (c.lv != lv) c = {lv, Common::calcFacilityPrice(Mst::facility_mst.at(kind).at(no).price, lv)};
        return c.price;
    }

    // What can be bought, and the cheapest of it; only a purchase changes either.
    void listOffers() {
        offers_.clear();
        for (const auto& [kind, rows] : Mst::facility_mst) {
            for (const auto& [no, row] : rows) {
                if (canBuy(kind, no)) offers_.push_back({kind, no, price(kind, no)});
            }
        }
        // Stays empty when nothing is on offer, which bestAffordable takes as nothing to buy.
        cheapest_.reset();
        for (const Purchase& o : offers_) {
            if (!cheapest_ || o.cost < *cheapest_) cheapest_ = o.cost;
        }
    }

    std::optional<Purchase> bestAffordable() const {
        std::optional<Purchase> best;
        BigInt best_gain;
        // Leaves early while even the cheapest offer is out of reach, sparing the two rate
        // calculations that each gain costs.
        if (!cheapest_ || *cheapest_ > UserData::gold) return best;
        for (const Purchase& p : offers_) {
            if (p.cost > UserData::gold) continue;
            const BigInt g = gain(p);
            // An offer that adds no weighted income is never bought. Gains are therefore positive,
            // which the cross-multiplication below relies on.
            if (g <= 0) continue;
            // Shorter payback: cost / gain smaller, compared without division.
            if (!best || p.cost * best_gain < best->cost * g) {
                best = p;
                best_gain = g;
            }
        }
        return best;
    }

    void buyWhatPays(int sec) {
        // Repeats until nothing affordable pays, as each purchase changes the gold, the rates and
        // the offers. The purchase is a copy, so listOffers may rebuild its list while it is in
        // use.
        while (const auto p = bestAffordable()) {
            UserData::gold -= p->cost;
            if (level(p->kind, p->no)++ == 0) {
                result_.first_owned.push_back({day_, sec, p->kind, p->no, Mst::facility_mst.at(p->kind).at(p->no).name});
            }
            UserData::calcAddGold();
            listOffers();
            // Comes before all_bought_day is set, so the wait for the last missing facility still
            // counts; later level ups are not measured. The level has already risen, so endWait
            // records the new one.
            if (!result_.all_bought_day) endWait(sec, &*p);
            if (!result_.all_bought_day && allOwned()) result_.all_bought_day = day_;
        }
    }

    // A purchase at second `sec` of today's play ends the wait since the last one; none: the run ended.
    void endWait(std::optional<int> sec, const Purchase* bought) {
        const int waited = play_second_ - last_purchase_;
        if (last_purchase_ < kFirstMinutes) {
            // Only the part inside the first 600 s counts: a wait from second 550 to second 700
            // gives 50.
            result_.longest_wait_first_ten_minutes =
                std::max(result_.longest_wait_first_ten_minutes, std::min(play_second_, kFirstMinutes) - last_purchase_);
        }
        // When the days run out the loop leaves day_ one past max_days, so it is brought back to
        // the last day played.
        const int end_day = std::min(day_, p_.max_days);
        if (end_day > kFirstWeek && waited > result_.longest_wait_after_week.seconds) {
            // Assigning the whole struct also clears the facility of an earlier record, so a wait
            // that no purchase ended names none. Equal waits keep the first.
            result_.longest_wait_after_week = {waited, last_day_, last_second_, sec ? day_ : 0, sec.value_or(0)};
            if (bought) {
                result_.longest_wait_after_week.kind = bought->kind;
                result_.longest_wait_after_week.no = bought->no;
                result_.longest_wait_after_week.lv = level(bought->kind, bought->no);
            }
        }
        last_purchase_ = play_second_;
        last_day_ = day_;
        last_second_ = sec.value_or(0);
    }

    static bool allOwned() {
        for (const auto& [kind, records] : UserData::facility_data) {
            for (const auto& [no, f] : records) {
                if (f.lv < 1) return false;
            }
        }
        return true;
    }

    static bool finished() {
        for (const auto& [kind, records] : UserData::facility_data) {
            for (const auto& [no, f] : records) {
                // Bases need just level 1 because canBuy never offers to level them; asking for
                // the limit would keep the run from finishing.
                if (kind == FACILITY_TYPE::BASE ? f.lv < 1 : f.lv < Const::FACILITY_MAX_LV) return false;
            }
        }
        return true;
    }

    BalancePlayer p_;
    int32_t tap_weight_ = 0;
    int32_t second_weight_ = 0;
    double tap_carry_ = 0.0;
    int chest_wait_ = kChestEvery;
    int day_ = 1;
    // Waits are measured on this count, which does not restart each day, unlike the seconds kept
    // in last_second_ and the events.
    int play_second_ = 0;  // over the whole run
    int last_purchase_ = 0;
    int last_day_ = 1;
    int last_second_ = 0;
    struct CachedPrice {
        // No facility has level -1, so a new entry is priced on first use.
        int lv = -1;
        BigInt price;
    };
    std::map<std::pair<FACILITY_TYPE, int>, CachedPrice> prices_;
    std::vector<Purchase> offers_;
    std::optional<BigInt> cheapest_;
    BalanceResult result_;
};

// A new player: every facility at its starting level, every mission and skill fresh.
void startNewPlayer() {
    UserData::gold = 0;
    UserData::tap_count = 0;
    UserData::treasure_count = 0;
    // Tables are emptied first so that nothing from an earlier run survives; the rows come from
    // the master tables, and those marked first start owned at level 1.
    UserData::facility_data.clear();
    for (const auto& [kind, rows] : Mst::facility_mst) {
        for (const auto& [no, row] : rows) UserData::facility_data[kind][no] = FacilityData{no, row.first ? 1 : 0};
    }
    UserData::mission_data.clear();
    for (const auto& [no, row] : Mst::mission_mst) UserData::mission_data[no] = MissionData{no};
    UserData::skill_data.clear();
    for (const SKILL_TYPE s : values<SKILL_TYPE>()) UserData::skill_data[s] = SkillData{};
}
}  // namespace

std::string_view videoHabitName(VideoHabit habit) {
    for (const auto& [h, name] : kHabitNames) {
        if (h == habit) return name;
    }
    // A habit missing from the table gives an empty name.
    return {};
}

// The match is exact, including case; an unknown name gives nullopt for the caller to reject.
std::optional<VideoHabit> parseVideoHabit(std::string_view name) {
    for (const auto& [h, n] : kHabitNames) {
        if (n == name) return h;
    }
    return std::nullopt;
}

std::vector<BalancePlayer> BalancePlayer::standard() {
    struct Kind {
        const char* name;
        int minutes;
        int returns;
    };
    std::vector<BalancePlayer> players;
    // Three kinds with two habits each make six players; tap speed and day limit keep the defaults
    // of BalancePlayer.
    for (const Kind k : {Kind{"casual", 10, 2}, Kind{"regular", 60, 4}, Kind{"devoted", 180, 6}}) {
        for (const VideoHabit v : {VideoHabit::ALL, VideoHabit::NONE}) {
            BalancePlayer p;
            p.name = std::string(k.name) + (v == VideoHabit::ALL ? " with videos" : " without videos");
            p.active_minutes = k.minutes;
            p.returns_per_day = k.returns;
            p.videos = v;
            players.push_back(std::move(p));
        }
    }
    return players;
}

BalanceResult BalanceSimulation::run(const BalancePlayer& player) {
    // Must come first: the player starts from whatever UserData holds.
    startNewPlayer();
    return Player(player).run();
}

}  // namespace ougon
