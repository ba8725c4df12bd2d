#pragma once
// What `ougon-tool balance` prints for one or more simulated players: a readable text, JSON for
// other tools, and an HTML page of plots.

#include <string>
#include <vector>

#include "BalanceSimulation.h"

namespace ougon {

struct BalanceRun {
    BalancePlayer player;
    BalanceResult result;
};

// H1, A3, B15: the facility kind's first letter and the number.
std::string facilityKey(FACILITY_TYPE kind, int no);

std::string balanceText(const BalanceRun& run);
std::string balanceJson(const std::vector<BalanceRun>& runs);
// A self-contained page: gold per second over days (log scale), first purchases per facility kind
// over days, and the longest waits against one day of play.
std::string balanceReportHtml(const std::vector<BalanceRun>& runs);

}  // namespace ougon
