/*
 * Turns script text into commands with their line number and source, without running anything.
 * parseScript splits the text into lines and parseScriptLine reads one: it cuts the comment,
 * splits the words, then checks the count and the values for the command named first. Errors are
 * thrown as ScriptError, and parseScript adds the line to the message. Words are views into the
 * line, so they are copied into the command before they are kept.
 */
#include "app/Script.h"

#include <cmath>
#include <optional>

#include "core/RealText.h"

namespace ougon {
namespace {

// Splits at runs of spaces and tabs, so repeated blanks give no empty words. The results point
// into `s` and must not outlive its text.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        const size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// One leading "+" is dropped before parsing, which lets "clock +60" through. Infinity and NaN are
// refused, so later arithmetic on times and points gets finite values.
double number(std::string_view w, std::string_view what) {
    if (!w.empty() && w.front() == '+') w.remove_prefix(1);
    const std::optional<double> v = RealText::parseDouble(w);
    if (!v || !std::isfinite(*v)) throw ScriptError(std::string(what) + " is not a number: " + std::string(w));
    return *v;
}

// What follows the command word, for file names and paths (which may hold spaces).
std::string_view rest(std::string_view line, std::string_view first_word) {
    // Finds the offset by subtracting pointers, so `first_word` must be a view into the same text
    // as `line`, as the results of words() are.
    std::string_view r = line.substr(first_word.data() + first_word.size() - line.data());
    while (!r.empty() && (r.front() == ' ' || r.front() == '\t')) r.remove_prefix(1);
    while (!r.empty() && (r.back() == ' ' || r.back() == '\t' || r.back() == '\r')) r.remove_suffix(1);
    return r;
}

// The counts include the command word itself: "tap X Y" is 3 words.
void expectWords(const std::vector<std::string_view>& w, size_t min, size_t max, std::string_view usage) {
    if (w.size() < min || w.size() > max) throw ScriptError("usage: " + std::string(usage));
}

}  // namespace

std::optional<ScriptCommand> parseScriptLine(std::string_view line) {
    // A comment runs from a "#" that starts a word to the end of the line.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            line = line.substr(0, i);
            break;
        }
    const auto w = words(line);
    // Blank lines and lines with only a comment give no command and no error.
    if (w.empty()) return std::nullopt;
    using K = ScriptCommand::Kind;
    ScriptCommand c;
    const std::string_view cmd = w[0];
    const auto point = [&](K kind) {
        expectWords(w, 3, 3, std::string(cmd) + " X Y");
        c.kind = kind;
        c.a = number(w[1], "X");
        c.b = number(w[2], "Y");
    };
    if (cmd == "wait") {
        expectWords(w, 2, 2, "wait S");
        c.kind = K::Wait;
        c.a = number(w[1], "S");
        if (c.a < 0) throw ScriptError("wait: seconds must not be negative");
    } else if (cmd == "wait-scene") {
        expectWords(w, 2, 3, "wait-scene NAME [S]");
        c.kind = K::WaitScene;
        c.text = std::string(w[1]);
        // The limit is optional; without it the default applies.
        c.a = w.size() == 3 ? number(w[2], "S") : DEFAULT_WAIT_SCENE_SECONDS;
        if (c.a < 0) throw ScriptError("wait-scene: seconds must not be negative");
    } else if (cmd == "press") {
        point(K::Press);
    } else if (cmd == "move") {
        point(K::Move);
    } else if (cmd == "release") {
        point(K::Release);
    } else if (cmd == "tap") {
        point(K::Tap);
    } else if (cmd == "click-text" || cmd == "type" || cmd == "wait-text") {
        c.kind = cmd == "type" ? K::Type : cmd == "wait-text" ? K::WaitText : K::ClickText;
        // Taken from the line and not from the words, so blanks inside the text survive: "type  a
        // b" gives "a  b". Only those at the ends go.
        c.text = std::string(rest(line, w[0]));
        if (c.text.empty()) throw ScriptError("usage: " + std::string(cmd) + " TEXT");
    } else if (cmd == "click" || cmd == "screenshot" || cmd == "dump") {
        c.kind = cmd == "click" ? K::Click : cmd == "screenshot" ? K::Screenshot : K::Dump;
        c.text = std::string(rest(line, w[0]));
        if (c.text.empty()) throw ScriptError("usage: " + std::string(cmd) + (cmd == "click" ? " PATH" : " FILE"));
    } else if (cmd == "background" || cmd == "foreground" || cmd == "quit") {
        expectWords(w, 1, 1, cmd);
        c.kind = cmd == "background" ? K::Background : cmd == "foreground" ? K::Foreground : K::Quit;
    } else if (cmd == "clock") {
        expectWords(w, 2, 2, "clock +S | clock -S");
        c.kind = K::Clock;
        // Negative values are allowed here, unlike in the waits, because the clock may be set
        // back.
        c.a = number(w[1], "S");
    } else {
        throw ScriptError("unknown command: " + std::string(cmd));
    }
    return c;
}

std::vector<ScriptCommand> parseScript(std::string_view text) {
    std::vector<ScriptCommand> out;
    int number = 0;
    size_t start = 0;
    // `<=` lets the loop also visit the empty rest after a final line break, or an empty script;
    // it yields no command, and the loop then ends at the break below.
    while (start <= text.size()) {
        const size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // Lines may end in "\r\n"; the "\r" must not end up in the kept source.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Counted before parsing, so blank and comment lines count and the numbers match the
        // script as written.
        ++number;
        try {
            if (auto c = parseScriptLine(line)) {
                c->line = number;
                c->source = std::string(line);
                out.push_back(std::move(*c));
            }
        } catch (const ScriptError& e) {
            throw ScriptError("line " + std::to_string(number) + ": " + std::string(line) + ": " + e.what());
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

}  // namespace ougon
