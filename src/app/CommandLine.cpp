/*
 * Turns the argument list into an Options value, or throws UsageError with a message that says
 * what is wrong. One pass over the arguments matches each option and hands numbers, sizes and
 * insets to small parsers that check them on the spot. Rules that involve several options wait
 * until the pass is over, because options may come in any order. The usage text is written by hand
 * apart from the parser, so a new option has to be added in both places.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "app/FrameClock.h"
#include "core/RealText.h"

namespace ougon {
namespace {

constexpr int MAX_SCREEN_SIDE = 8192;

double parseNumber(const std::string& flag, const std::string& text) {
    const std::optional<double> v = RealText::parseDouble(text);
    // NaN is refused here because it would slip through a caller's range test: NaN < 0.0 is false.
    if (!v || !std::isfinite(*v)) throw UsageError(flag + ": not a number: " + text);
    return *v;
}

uint64_t parseUnsigned(const std::string& flag, const std::string& text) {
    uint64_t v = 0;
    // from_chars takes no sign and no leading space for an unsigned value, and it stops at the
    // first character that is not a digit. "12px" therefore gives 12 with end at the "p", and only
    // the test of end refuses it. A number too big for 64 bits is reported in ec.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty())
        throw UsageError(flag + ": not a whole number >= 0: " + text);
    return v;
}

// "WxH" in pixels.
void parseSize(const std::string& text, int& w, int& h) {
    // The first x splits the text. A second one, as in "750x13x34", ends up in the height and is
    // refused by parseUnsigned.
    const size_t x = text.find('x');
    if (x == std::string::npos) throw UsageError("--size: expected WxH, e.g. 750x1334: " + text);
    const uint64_t pw = parseUnsigned("--size", text.substr(0, x));
    const uint64_t ph = parseUnsigned("--size", text.substr(x + 1));
    // The range is tested on the 64-bit values: narrowed to int first, 4294967297 would become 1
    // and pass. w and h stay untouched when this throws.
    if (pw == 0 || ph == 0 || pw > MAX_SCREEN_SIDE || ph > MAX_SCREEN_SIDE)
        throw UsageError("--size: each side must be 1 to " + std::to_string(MAX_SCREEN_SIDE) + ": " + text);
    w = int(pw);
    h = int(ph);
}

// "LEFT,TOP,RIGHT,BOTTOM" in pixels.
SafeInsets parseInsets(const std::string& text) {
    // Starting with one part makes the count the number of commas plus one, and empty parts are
    // kept: "0,132,,102" has four, and its empty third is refused by parseUnsigned.
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == ',')
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    if (parts.size() != 4) throw UsageError("--safe-area: expected LEFT,TOP,RIGHT,BOTTOM in pixels, e.g. 0,132,0,102: " + text);
    float v[4];
    for (int i = 0; i < 4; ++i) v[i] = float(parseUnsigned("--safe-area", parts[i]));
    return {v[0], v[1], v[2], v[3]};
}

}  // namespace

Options parseCommandLine(const std::vector<std::string>& args) {
    Options o;
    bool headless_only = false;  // an option that means nothing in a window
    // The latest such option, for the error message: "--size 750x1334 --draw" without --headless
    // complains about --draw.
    std::string headless_flag;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop does not read it as an option. The next argument is
        // taken whatever it looks like, even "--draw". The reference a still names the option
        // afterwards.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
            return args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--size") {
            parseSize(value(), o.width, o.height);
            headless_only = true, headless_flag = a;
        } else if (a == "--safe-area") {
            o.safe_area = parseInsets(value());
            headless_only = true, headless_flag = a;
        } else if (a == "--fixed-dt") {
            o.fixed_dt = parseNumber(a, value());
            if (!(o.fixed_dt > 0.0 && o.fixed_dt <= FrameClock::MAX_FRAME_SECONDS))
                throw UsageError("--fixed-dt: must be above 0 and at most " +
                                 std::to_string(int(FrameClock::MAX_FRAME_SECONDS)) + " seconds");
            headless_only = true, headless_flag = a;
        } else if (a == "--script") {
            o.script = value();
            headless_only = true, headless_flag = a;
        } else if (a == "--data-dir") {
            o.data_dir = value();
            if (o.data_dir.empty()) throw UsageError("--data-dir: empty path");
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--seed") {
            o.seed = parseUnsigned(a, value());
        } else if (a == "--font") {
            o.font = value();
        } else if (a == "--cloud-url") {
            o.cloud_url = value();
        } else if (a == "--ads") {
            o.ads = value();
            if (o.ads != "finish" && o.ads != "skip" && o.ads != "fail" && o.ads != "unavailable")
                throw UsageError("--ads: one of finish, skip, fail, unavailable: " + o.ads);
        } else if (a == "--ad-seconds") {
            o.ad_seconds = parseNumber(a, value());
            if (o.ad_seconds < 0.0) throw UsageError("--ad-seconds: must not be negative");
        } else if (a == "--assets") {
            o.assets_dir = value();
        } else if (a == "--scene") {
            o.scene = value();
            if (o.scene.empty()) throw UsageError("--scene: empty name");
        } else if (a == "--frame-log") {
            o.frame_log = value();
            if (o.frame_log.empty()) throw UsageError("--frame-log: empty path");
        } else if (a == "--draw") {
            o.draw = true;
            headless_only = true, headless_flag = a;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else {
            throw UsageError("unknown argument: " + a);
        }
    }
    // An empty script name counts as none. --help lifts the rule, so "--headless --help" is
    // accepted.
    if (o.headless && o.script.empty() && !o.help) throw UsageError("--headless needs --script FILE");
    // Has to wait for the end of the pass, since --size may come after --safe-area. Insets that
    // add up to exactly the whole side are refused too, such as 400 and 350 on a width of 750.
    if (o.safe_area.left + o.safe_area.right >= o.width || o.safe_area.top + o.safe_area.bottom >= o.height)
        throw UsageError("--safe-area: the insets leave nothing of the " + std::to_string(o.width) + "x" +
                         std::to_string(o.height) + " screen");
    if (!o.headless && headless_only) throw UsageError(headless_flag + " needs --headless");
    return o;
}

std::string usageText() {
    return "usage:\n"
           "  ougon --version | --help\n"
           "  ougon [--data-dir DIR] [--dev] [--seed N] [--font FILE] [--cloud-url URL]\n"
           "        [--ads finish|skip|fail|unavailable] [--ad-seconds S]\n"
           "  ougon --headless [--size WxH] [--safe-area L,T,R,B] [--fixed-dt S] [--draw] --script FILE\n"
           "        [options above]\n"
           "developer options: --assets DIR (assets folder), --scene NAME (first scene)\n"
           "measurements: --frame-log FILE (a line a frame), --draw (headless, drawn in a window)\n"
           "script commands: wait S | wait-scene NAME [S] | press X Y | move X Y | release X Y |\n"
           "  tap X Y | click PATH | background | foreground | clock +S | clock -S |\n"
           "  screenshot FILE | dump FILE | quit   (# starts a comment)\n";
}

}  // namespace ougon
