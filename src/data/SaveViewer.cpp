/*
 * Test-reads the text values of a save map and lays the map out as aligned lines. warnings() picks
 * the test by key and reports values that fail it, while table() prints each entry whatever its
 * value. Both read the end date through endDate(), so a date that draws a warning is also one
 * shown without its local time.
 */
#include "data/SaveViewer.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <nlohmann/json.hpp>

#include "core/BigInt.h"
#include "data/DateTicks.h"
#include "data/SaveKeys.h"
#include "data/SaveValues.h"
#include "platform/BoundedJson.h"

namespace ougon {

namespace {
// The whole text must be one decimal number: from_chars takes no leading space or plus sign and
// stops at the first foreign character, so "12x", " 12" and "" all give nullopt.
std::optional<Clock::TimePoint> endDate(const std::string& text) {
    int64_t binary = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return DateTicks::fromBinary(binary);
}

std::string localText(Clock::TimePoint t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&tt, &local);
    char buf[48];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S %z", &local);
    return buf;
}

bool isRecordKey(const std::string& key) {
    return key.starts_with("facility") || key.starts_with("mission") || key.starts_with("skill");
}

bool isObjectText(const std::string& text) {
    try {
        // JSON that parses but is a list, a number or a string is no record either.
        return BoundedJson::parse(text).is_object();
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}
}  // namespace

std::vector<std::string> SaveViewer::warnings(const SaveMap& map) {
    std::vector<std::string> out;
    for (const auto& [key, value] : map) {
        // The branches exclude each other, so an entry gives at most one warning, and a key that
        // matches none is passed over.
        if (key == SaveKeys::gold && !BigInt::parse(value)) {
            out.push_back("gold is not a decimal integer (the game starts it at 0): " + value);
        } else if (key == SaveKeys::end_date && !value.empty() && !endDate(value)) {
            out.push_back("end_date is not a date (the game takes the current time): " + value);
        } else if ((key == SaveKeys::play_time || key == SaveKeys::tap_count || key == SaveKeys::treasure_count) &&
                   !SaveValues::parseInt(value)) {
            out.push_back(key + " is not an integer (the game reads 0): " + value);
        } else if ((key == SaveKeys::treasure_appear_time || key == SaveKeys::bgm_volume || key == SaveKeys::se_volume) &&
                   !SaveValues::parseFloat(value)) {
            out.push_back(key + " is not a number (the game reads 0): " + value);
        } else if (isRecordKey(key) && !isObjectText(value)) {
            out.push_back(key + " is not a record (the game takes the default): " + value);
        }
    }
    return out;
}

std::string SaveViewer::table(const SaveMap& map) {
    std::size_t width = 0;
    for (const auto& [key, value] : map) width = std::max(width, key.size());
    std::string out;
    for (const auto& [key, value] : map) {
        // With a longest key of 9 characters, a key of 4 gets 9 - 4 + 2 = 7 spaces. width is never
        // below key.size(), so the unsigned subtraction cannot wrap.
        out += key + std::string(width - key.size() + 2, ' ') + value;
        if (key == SaveKeys::end_date) {
            if (const auto date = endDate(value)) out += "  (" + localText(*date) + ")";
        }
        out += "\n";
    }
    return out;
}

}  // namespace ougon
