// The balance report: plain SVG inside one HTML page, so it opens anywhere and needs nothing else.
#include <algorithm>
#include <cmath>

#include "BalanceOutput.h"
#include "Printed.h"
#include "core/Common.h"
#include "data/Mst.h"

namespace ougon {

namespace {
// Six colours serve twelve players when they are drawn in pairs.
constexpr const char* kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b"};
// Pixels. The margins leave 1000 - 110 - 250 = 640 across for the data, whatever the plot.
constexpr int kWidth = 1000;
constexpr int kLeft = 110;
constexpr int kRight = 250;  // room for the legend
constexpr int kTop = 20;
// Holds the tick labels, 15 below the frame, and the axis title, 5 above the lower edge.
constexpr int kBottom = 40;

// Covers text between tags only. Quotes pass unchanged, so the result must not go into an
// attribute. UTF-8 names survive, as their multi-byte characters contain none of these three
// signs.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

// Players of one kind share a colour; a player who watches no video is drawn dashed.
std::string stroke(const std::vector<BalanceRun>& runs, std::size_t i) {
    // Pairing assumes that runs 2k and 2k + 1 are the same kind of player. Six runs take colours
    // 0, 0, 1, 1, 2, 2; an odd number, or more than twelve, gives each run the next colour and
    // starts over after the sixth.
    const bool paired = runs.size() % 2 == 0 && runs.size() <= 2 * std::size(kColours);
    const char* colour = kColours[(paired ? i / 2 : i) % std::size(kColours)];
    const bool dashed = runs[i].player.videos == VideoHabit::NONE;
    return printed("stroke=\"%s\"%s", colour, dashed ? " stroke-dasharray=\"6 4\"" : "");
}

// log10 of a positive amount, from its decimal digits (amounts far beyond a double's exponent stay exact enough).
double log10Of(const BigInt& v) {
    const std::string digits = v.toString();
    // Fifteen digits fit a double exactly. A 20-digit amount takes the logarithm of its first 15
    // digits and adds 5 for the rest. The amount must be at least 1, which callers ensure by
    // testing for 100 units before they divide.
    const std::size_t lead = std::min<std::size_t>(digits.size(), 15);
    return std::log10(std::stod(digits.substr(0, lead))) + double(digits.size() - lead);
}

// An x-y plot area: maps values to pixels and draws axes with ticks.
struct Plot {
    int height;
    // The values at the left, right, lower and upper edges of the frame.
    double x0, x1, y0, y1;

    // With x0 = 1 and x1 = 65, day 33 lies halfway: 110 + 0.5 * 640 = 430.
    double px(double x) const { return kLeft + (x - x0) / (x1 - x0) * (kWidth - kLeft - kRight); }
    // SVG counts y downwards, so the value is taken from y1: y1 lands on kTop and y0 on height -
    // kBottom.
    double py(double y) const { return kTop + (y1 - y) / (y1 - y0) * (height - kTop - kBottom); }

    // Works out the x ticks itself but takes the y ticks ready-made, as they may be powers of ten
    // or facility names. Labels are inserted as given, so a caller must escape them. Draw this
    // first, so that the data lies over the grid.
    std::string axes(const std::string& x_label, const std::vector<std::pair<double, std::string>>& y_ticks) const {
        std::string out = printed(R"(<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#999"/>)", kLeft, kTop,
                                 kWidth - kLeft - kRight, height - kTop - kBottom);
        // Half the power of ten at or below the range, but at least 1: a range of 69 gives steps
        // of 5, a range of 365 steps of 50.
        const double step = std::max(1.0, std::pow(10.0, std::floor(std::log10(std::max(x1 - x0, 1.0)))) / 2);
        // Starts at the first multiple of the step inside the axis: from day 1 with steps of 5,
        // the first tick is 5.
        for (double x = std::ceil(x0 / step) * step; x <= x1; x += step) {
            out += printed(R"(<line x1="%.1f" y1="%d" x2="%.1f" y2="%d" stroke="#eee"/>)", px(x), kTop, px(x), height - kBottom);
            out += printed(R"(<text x="%.1f" y="%d" text-anchor="middle">%g</text>)", px(x), height - kBottom + 15, x);
        }
        for (const auto& [y, label] : y_ticks) {
            out += printed(R"(<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#eee"/>)", kLeft, py(y), kWidth - kRight, py(y));
            // The 4 pixels move the text's baseline down, so that the label looks centred on its
            // grid line.
            out += printed(R"(<text x="%d" y="%.1f" text-anchor="end">%s</text>)", kLeft - 5, py(y) + 4, label.c_str());
        }
        out += printed(R"(<text x="%.1f" y="%d" text-anchor="middle">%s</text>)", px((x0 + x1) / 2), height - 5, x_label.c_str());
        return out;
    }
};

// points holds "x,y " pairs already in pixels. A run with none still yields an element, which
// draws nothing.
std::string polyline(const std::vector<BalanceRun>& runs, std::size_t i, const std::string& points) {
    return "<polyline fill=\"none\" stroke-width=\"2\" " + stroke(runs, i) + " points=\"" + points + "\"/>";
}

// Stands in the right margin, from x = 760 on, with 20 pixels a player. Its strokes come from
// stroke(), as the curves' do, so the two match when given the same runs in the same order.
std::string legend(const std::vector<BalanceRun>& runs) {
    std::string out;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const int y = kTop + 10 + int(i) * 20;
        out += printed(R"(<line x1="%d" y1="%d" x2="%d" y2="%d" stroke-width="2" %s/>)", kWidth - kRight + 10, y,
                      kWidth - kRight + 40, y, stroke(runs, i).c_str());
        out += printed(R"(<text x="%d" y="%d">%s</text>)", kWidth - kRight + 45, y + 4, escaped(runs[i].player.name).c_str());
    }
    return out;
}

// The body is appended after formatting, so a percent sign in it is not read as a format. height
// must be the one the Plot used, or the axis title falls outside the picture.
std::string svg(int height, const std::string& body) {
    return printed(R"(<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" font-family="sans-serif" font-size="12">)",
                  kWidth, height) +
           body + "</svg>\n";
}

// The longest run sets the right end of both day plots, so their day axes line up.
int lastDay(const std::vector<BalanceRun>& runs) {
    int days = 1;
    for (const auto& [p, r] : runs) days = std::max(days, int(r.days.size()));
    return days;
}

std::string goldPerSecondPlot(const std::vector<BalanceRun>& runs) {
    // Starting at 1 keeps the axis at least one power of ten high, even when nobody earns a whole
    // gold a second.
    double top = 1;
    for (const auto& [p, r] : runs) {
        for (const BalanceDay& d : r.days) {
            // Below 100 units the division would give 0, which has no logarithm. The drawing loop
            // skips the same days.
            if (d.second_gold >= 100) top = std::max(top, log10Of(d.second_gold / 100));
        }
    }
    // y is the exponent, from 0 up to the next whole power: a top of 12.3 gives an axis up to 13.
    const Plot plot{420, 1, double(lastDay(runs)), 0, std::ceil(top)};
    std::vector<std::pair<double, std::string>> ticks;
    // Keeps the labels few: up to 1e47 the step is 4, and 12 labels are drawn.
    const int tick_step = std::max(1, int(plot.y1) / 10);
    for (int e = 0; e <= int(plot.y1); e += tick_step) ticks.push_back({e, printed("1e%d", e)});
    std::string body = plot.axes("day", ticks);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        std::string points;
        const auto& days = runs[i].result.days;
        for (std::size_t d = 0; d < days.size(); ++d) {
            // A skipped day adds no point, so the line joins the days on either side of it
            // directly.
            if (days[d].second_gold < 100) continue;
            points += printed("%.1f,%.1f ", plot.px(double(d + 1)), plot.py(log10Of(days[d].second_gold / 100)));
        }
        body += polyline(runs, i, points);
    }
    return svg(plot.height, body + legend(runs));
}

std::string firstPurchasePlot(const std::vector<BalanceRun>& runs, FACILITY_TYPE kind) {
    // at() throws when the kind has no table, so the tables must be loaded first.
    const auto& rows = Mst::facility_mst.at(kind);
    int top = 1;
    // Uses the highest number, not the row count, so a gap in the numbering just leaves an empty
    // row.
    for (const auto& [no, row] : rows) top = std::max(top, no);
    // The half steps keep the first and last facility off the frame. With 15 facilities each row
    // is (360 - 60) / 15 = 20 pixels high.
    const Plot plot{360, 1, double(lastDay(runs)), 0.5, top + 0.5};
    std::vector<std::pair<double, std::string>> ticks;
    for (const auto& [no, row] : rows) ticks.push_back({no, escaped(row.name)});
    std::string body = plot.axes("day first bought", ticks);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        std::string points;
        for (const BalanceEvent& e : runs[i].result.first_owned) {
            if (e.kind != kind) continue;
            // Adds the share of the day's play already done: day 3 after 900 of 3600 seconds is
            // 3.25. The lower limit of 1 avoids a division by zero for a player with no minutes.
            const double day = e.day + double(e.active_seconds) / std::max(runs[i].player.active_minutes * 60, 1);
            // Points are joined in the order of first_owned, which therefore has to be the order
            // of purchase for the line to run forward.
            points += printed("%.1f,%.1f ", plot.px(day), plot.py(e.no));
        }
        body += polyline(runs, i, points);
    }
    return svg(plot.height, body + legend(runs));
}

// One bar per player: the longest wait after the first week, beside a mark at one day of play.
std::string waitPlot(const std::vector<BalanceRun>& runs) {
    double top = 1;
    // Includes each player's daily minutes, so that the marks fit on the axis as well as the bars.
    for (const auto& [p, r] : runs) top = std::max({top, r.longest_wait_after_week.seconds / 60.0, double(p.active_minutes)});
    const int bar = 26;
    // The inside of the frame is exactly one 26-pixel row per player, which lets the loop place
    // rows without py(). Six players give 60 + 156 = 216.
    const int height = kTop + kBottom + bar * int(runs.size());
    // The extra tenth keeps the longest bar away from the right edge.
    const Plot plot{height, 0, top * 1.1, 0, double(runs.size())};
    std::string body = plot.axes("longest wait for the next purchase after day 7 (minutes of play); | one day of play", {});
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto& [p, r] = runs[i];
        const double y = kTop + bar * double(i);
        const double minutes = r.longest_wait_after_week.seconds / 60.0;
        // The axis begins at 0, so px(0) is kLeft, and a wait of 0 gives a bar of no width.
        body += printed(R"(<rect x="%d" y="%.1f" width="%.1f" height="%d" fill="none" stroke-width="3" %s/>)", kLeft, y + 5,
                       plot.px(minutes) - kLeft, bar - 10, stroke(runs, i).c_str());
        body += printed(R"(<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="black" stroke-width="2"/>)",
                       plot.px(p.active_minutes), y + 2, plot.px(p.active_minutes), y + bar - 2);
        const BalanceWait& w = r.longest_wait_after_week;
        // Tells "no wait recorded" apart from a wait still open when the run stopped, which has a
        // to_day of 0.
        const std::string where = w.seconds == 0 ? std::string("none")
                                  : printed("%.1f min, day %d to %s", minutes, w.from_day,
                                           w.to_day ? std::to_string(w.to_day).c_str() : "the end");
        // Begins right of the bar or the mark, whichever reaches further, so that the text covers
        // neither. It also names the player, so this plot has no legend.
        body += printed(R"(<text x="%.1f" y="%.1f">%s: %s</text>)", std::max(plot.px(minutes), plot.px(p.active_minutes)) + 8,
                       y + bar / 2.0 + 4, escaped(p.name).c_str(), where.c_str());
    }
    return svg(height, body);
}

std::string summaryTable(const std::vector<BalanceRun>& runs) {
    std::string out = "<table><tr><th>player</th><th>min/day</th><th>taps/s</th><th>returns/day</th><th>videos</th>"
                      "<th>last person</th><th>every facility</th><th>everything at top level</th><th>missions</th></tr>\n";
    // Days count from 1, so 0 stands for "never" and is shown as a dash.
    auto day = [](int d) { return d > 0 ? std::to_string(d) : std::string("-"); };
    for (const auto& [p, r] : runs) {
        int last_person = 0;
        int people = 0;
        for (const BalanceEvent& e : r.first_owned) {
            // Keeps the highest person number owned and the day that person came, whatever the
            // order of the events.
            if (e.kind == FACILITY_TYPE::HUMAN && e.no > people) {
                people = e.no;
                last_person = e.day;
            }
        }
        // Comparing a number with a row count works when people are numbered from 1 without gaps
        // and come in that order. With 15 rows and 12 as the highest, the cell reads "person 12
        // only".
        const bool all_people = people == int(Mst::facility_mst.at(FACILITY_TYPE::HUMAN).size());
        out += printed("<tr><td>%s</td><td>%d</td><td>%g</td><td>%d</td><td>%s</td><td>%s</td><td>%s</td><td>%s</td><td>%d</td></tr>\n",
                      escaped(p.name).c_str(), p.active_minutes, p.taps_per_second, p.returns_per_day,
                      std::string(videoHabitName(p.videos)).c_str(),
                      all_people ? ("day " + day(last_person)).c_str() : printed("person %d only", people).c_str(),
                      day(r.all_bought_day).c_str(), day(r.finished_day).c_str(), r.missions_achieved);
    }
    return out + "</table>\n";
}
}  // namespace

// Puts the parts together in reading order. The facility tables must be loaded before the call,
// since the table and the purchase plots both read them.
std::string balanceReportHtml(const std::vector<BalanceRun>& runs) {
    std::string out =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Ougon balance</title>\n"
        "<style>body{font-family:sans-serif;margin:20px} table{border-collapse:collapse} "
        "td,th{border:1px solid #ccc;padding:2px 8px;text-align:right} h2{margin-top:28px}</style></head><body>\n"
        "<h1>Ougon balance</h1>\n";
    out += summaryTable(runs);
    out += "<h2>Gold per second at the end of each day (log scale)</h2>\n" + goldPerSecondPlot(runs);
    // One plot per kind, so a new kind adds a plot by itself and changes the number of SVG
    // pictures on the page.
    for (const FACILITY_TYPE kind : values<FACILITY_TYPE>()) {
        out += "<h2>First purchases: " + Common::convertCamel(name(kind)) + "</h2>\n" + firstPurchasePlot(runs, kind);
    }
    out += "<h2>Longest waits</h2>\n" + waitPlot(runs);
    return out + "</body></html>\n";
}

}  // namespace ougon
