/*
 * Turns a label's marked-up string into runs of text, each with a line number and an x position.
 * layoutText gets lines of coloured runs from parseRichText, cuts each line into tokens, measures
 * them, fills rows greedily and shifts the runs for alignment once the widest row is known. Colour
 * and unit flag travel with the text from run to token to placed run, so neighbours that agree in
 * both can be joined again at the end. Every width comes from the caller's measure function, and
 * nothing is kept between calls.
 */
#include "platform/sdl/TextLayout.h"

#include <algorithm>

#include "base/Utf8.h"

namespace ougon {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa".
std::optional<Color> parseHexColor(std::string_view s) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    // Alpha stays 1 when the string has only six digits.
    float c[4] = {1.f, 1.f, 1.f, 1.f};
    // Seven characters give i = 0 to 2 and nine give 0 to 3, so s[2 + i * 2] is always inside the
    // string.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        const int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        c[i] = float(hi * 16 + lo) / 255.f;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

// Calls the handlers for each piece of plain text, opening tag and closing tag in order.
template <class OnText, class OnOpen, class OnClose>
void scanTags(std::string_view text, OnText on_text, OnOpen on_open, OnClose on_close) {
    static constexpr std::string_view OPEN = "<color=", CLOSE = "</color>";
    // plain_start marks the first character not yet handed to a handler; everything from there to
    // i is plain text.
    size_t plain_start = 0, i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::string_view rest = text.substr(i);
        size_t tag_len = 0;
        if (rest.starts_with(CLOSE)) {
            tag_len = CLOSE.size();
            // The text before the tag goes out first, so that it still gets the colour this tag
            // closes.
            if (i > plain_start) on_text(text.substr(plain_start, i - plain_start));
            on_close();
        } else if (rest.starts_with(OPEN)) {
            const size_t end = rest.find('>');
            std::optional<Color> c;
            if (end != std::string_view::npos) {
                std::string_view value = rest.substr(OPEN.size(), end - OPEN.size());
                // The size test keeps a lone quote from counting as both the opening and the
                // closing one.
                if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                    value = value.substr(1, value.size() - 2);
                c = parseHexColor(value);
            }
            if (c) {
                tag_len = end + 1;
                if (i > plain_start) on_text(text.substr(plain_start, i - plain_start));
                on_open(*c);
            }
        }
        // A '<' that opens no valid tag is stepped over with plain_start left alone, so it comes
        // out as part of the plain text.
        if (tag_len == 0) {
            ++i;
            continue;
        }
        i += tag_len;
        plain_start = i;
    }
    if (plain_start < text.size()) on_text(text.substr(plain_start));
}

// Characters that may not begin a line, and those that may not end one.
bool noLineStart(char32_t c) {
    static constexpr std::u32string_view SET =
        U"、。，．・：；？！ー～…‥」』）〕］｝〉》】ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮ,.!?:;)]}%";
    return SET.find(c) != std::u32string_view::npos;
}
bool noLineEnd(char32_t c) {
    static constexpr std::u32string_view SET = U"「『（〔［｛〈《【([{";
    return SET.find(c) != std::u32string_view::npos;
}
// Japanese and other wide scripts break between any two characters.
bool breaksAnywhere(char32_t c) { return c >= 0x2E80; }
// U+3000 is the full-width space; it lies in the range that breaks anywhere, so tokenize tests for
// spaces first.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// A piece of text that is never split across lines (a word, a Japanese character with the
// punctuation glued to it, or a space).
struct Token {
    std::vector<TextRun> parts;
    int chars = 0;
    bool space = false;
    float width = 0.f;
};

bool sameStyle(const TextRun& a, const std::optional<Color>& color, bool unit) {
    return a.color == color && a.unit == unit;
}

void appendToToken(Token& t, std::string_view ch, const std::optional<Color>& color, bool unit) {
    // A token crossing a change of colour or unit gets a further part but remains one token.
    if (t.parts.empty() || !sameStyle(t.parts.back(), color, unit)) t.parts.push_back({"", color, unit});
    t.parts.back().text += ch;
    ++t.chars;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }

// Where the unit letters after an amount ("1.234" then capitals) begin at `i`, how many there are.
size_t unitLettersAt(std::string_view s, size_t i) {
    // The check on i comes first because the others read back to s[i - 5]. In "10.000I" the 'I' is
    // at 6, with digits at 5, 4 and 3, the dot at 2 and a digit at 1.
    if (i < 5 || !isCapital(s[i]) || !isDigit(s[i - 1]) || !isDigit(s[i - 2]) || !isDigit(s[i - 3]) ||
        s[i - 4] != '.' || !isDigit(s[i - 5]))
        return 0;
    size_t n = 0;
    while (i + n < s.size() && isCapital(s[i + n])) ++n;
    return n;
}

// The run split so that each amount's unit letters are a run of their own.
void appendSplittingUnits(RichLine& line, const TextRun& run) {
    const std::string_view s = run.text;
    size_t plain = 0;
    for (size_t i = 0; i < s.size();) {
        const size_t n = unitLettersAt(s, i);
        if (n == 0) {
            ++i;
            continue;
        }
        // "10.000I" gives "10.000" as a plain run and "I" as a unit run, both in the colour of the
        // original.
        if (i > plain) line.push_back({std::string(s.substr(plain, i - plain)), run.color, false});
        line.push_back({std::string(s.substr(i, n)), run.color, true});
        i += n;
        plain = i;
    }
    if (plain < s.size()) line.push_back({std::string(s.substr(plain)), run.color, false});
}

// Each space becomes a token of its own, so that layoutText can drop it at a break. Run borders do
// not end a token: a word whose second half has another colour still wraps whole.
std::vector<Token> tokenize(const RichLine& line) {
    std::vector<Token> tokens;
    bool glue_next = false;  // the last character was an opening bracket
    for (const TextRun& run : line) {
        for (std::string_view ch : utf8::characters(run.text)) {
            const char32_t c = utf8::decode(ch);
            const bool space = isSpace(c);
            bool join = false;
            if (!tokens.empty() && !space && !tokens.back().space) {
                const bool prev_wide_break = breaksAnywhere(utf8::decode(utf8::characters(
                    tokens.back().parts.back().text).back()));
                // Joins after an opening bracket, before closing punctuation, or between two
                // narrow characters. "「あ」" is thus one token, while a Latin letter right after "あ"
                // starts a new one.
                join = glue_next || noLineStart(c) || (!breaksAnywhere(c) && !prev_wide_break);
            }
            // With no tokens yet, join is still false, so one is pushed before back() is used.
            // Each token gets a character at once, which is why the look at its last part above
            // finds text.
            if (!join) tokens.push_back(Token{{}, 0, space});
            appendToToken(tokens.back(), ch, run.color, run.unit);
            glue_next = noLineEnd(c);
        }
    }
    return tokens;
}

// Text is measured in spans of one font, whatever colours they cross: a text whose end is
// hidden in a run of its own (typed letter by letter) then measures, wraps and aligns as the
// whole text does.
class SpanMeasure {
public:
    // Only a reference is kept, so the measure function must outlive this object.
    explicit SpanMeasure(const MeasureFn& measure) : measure_(measure) {}
    // The width so far with `part` added.
    float add(const TextRun& part) {
        if (part.unit != unit_) {
            // The font changes here: the width reached so far is fixed as the new span's starting
            // point.
            start_ = width_;
            span_.clear();
            unit_ = part.unit;
        }
        span_ += part.text;
        // The whole span is measured again rather than the part added to a sum, so spacing that
        // depends on neighbouring characters is counted across colour borders too.
        width_ = start_ + measure_(span_, unit_);
        return width_;
    }
    float width() const { return width_; }

private:
    const MeasureFn& measure_;
    std::string span_;
    bool unit_ = false;
    float start_ = 0.f, width_ = 0.f;
};

float measureToken(const Token& t, const MeasureFn& measure) {
    SpanMeasure m(measure);
    for (const TextRun& p : t.parts) m.add(p);
    return m.width();
}

// A token wider than a whole line, split into single characters.
std::vector<Token> splitToken(const Token& t, const MeasureFn& measure) {
    std::vector<Token> out;
    for (const TextRun& p : t.parts)
        for (std::string_view ch : utf8::characters(p.text)) {
            Token one;
            appendToToken(one, ch, p.color, p.unit);
            // Each character is measured alone, as any of them may end up first in a row.
            one.width = measure(ch, p.unit);
            out.push_back(std::move(one));
        }
    return out;
}

}  // namespace

std::vector<RichLine> parseRichText(std::string_view text) {
    // There is one line from the start, so empty text gives a single empty line and lines.back()
    // is valid.
    std::vector<RichLine> lines(1);
    std::vector<Color> stack;
    const auto current = [&]() -> std::optional<Color> {
        if (stack.empty()) return std::nullopt;
        return stack.back();
    };
    scanTags(
        text,
        [&](std::string_view plain) {
            size_t start = 0;
            while (true) {
                const size_t nl = plain.find('\n', start);
                const std::string_view piece = plain.substr(start, nl == std::string_view::npos
                                                                       ? std::string_view::npos
                                                                       : nl - start);
                if (!piece.empty()) {
                    RichLine& line = lines.back();
                    // Text cut up by a stray closing tag is joined again here, so an amount is
                    // still seen whole by the unit split below.
                    if (!line.empty() && line.back().color == current())
                        line.back().text += piece;
                    else
                        line.push_back({std::string(piece), current()});
                }
                if (nl == std::string_view::npos) break;
                lines.emplace_back();
                start = nl + 1;
            }
        },
        [&](Color c) { stack.push_back(c); },
        [&] {
            // A closing tag with nothing open changes no colour, but it is still left out of the
            // text.
            if (!stack.empty()) stack.pop_back();
        });
    // Amounts never straddle a colour tag, so each run is looked at alone.
    for (RichLine& line : lines) {
        RichLine split;
        for (const TextRun& run : line) appendSplittingUnits(split, run);
        line = std::move(split);
    }
    return lines;
}

TextBlock layoutText(std::string_view text, const MeasureFn& measure, float max_width, bool wrap,
                     HAlign align) {
    TextBlock block;
    // Counts rows over the whole block, not within one source line, and so indexes line_widths.
    int line_index = 0;
    const auto lines = parseRichText(text);
    for (size_t li = 0; li < lines.size(); ++li) {
        std::vector<Token> tokens;
        for (Token& t : tokenize(lines[li])) {
            t.width = measureToken(t, measure);
            // A single character wider than max_width cannot be split further and gets a row to
            // itself.
            if (wrap && !t.space && t.width > max_width && t.chars > 1) {
                for (Token& piece : splitToken(t, measure)) tokens.push_back(std::move(piece));
            } else {
                tokens.push_back(std::move(t));
            }
        }
        // Greedy filling; spaces at a break are dropped.
        std::vector<std::vector<const Token*>> rows(1);
        float row_width = 0.f;
        for (const Token& t : tokens) {
            // With max_width 100, a row of 60 plus a space of 10 has no room for a word of 40: the
            // space is removed and the word opens the next row.
            if (wrap && !t.space && !rows.back().empty() && row_width + t.width > max_width) {
                while (!rows.back().empty() && rows.back().back()->space) rows.back().pop_back();
                rows.emplace_back();
                row_width = 0.f;
            }
            // Only rows made by wrapping lose leading spaces; those at the start of a source line
            // stay as indentation.
            if (t.space && rows.back().empty() && rows.size() > 1) continue;
            rows.back().push_back(&t);
            row_width += t.width;
        }
        // An empty source line still has one empty row, which takes a line number and a width of
        // 0.
        for (const auto& row : rows) {
            SpanMeasure m(measure);
            float x = 0.f;
            for (const Token* t : row) {
                for (const TextRun& p : t->parts) {
                    PlacedRun* last = block.runs.empty() ? nullptr : &block.runs.back();
                    if (last && last->line == line_index && last->color == p.color && last->unit == p.unit)
                        last->text += p.text;
                    else
                        block.runs.push_back({p.text, p.color, p.unit, x, line_index});
                    // x is now the row's width up to here, where the next run starts; a run that
                    // was extended keeps its first x.
                    x = m.add(p);
                }
            }
            block.line_widths.push_back(x);
            block.width = std::max(block.width, x);
            ++line_index;
        }
    }
    // Alignment waits for the final block width. In a block 100 wide, a line of 60 has 40 free:
    // centred runs move by 20, right-aligned ones by 40.
    for (PlacedRun& r : block.runs) {
        const float free = block.width - block.line_widths[r.line];
        if (align == HAlign::Center) r.x += free * 0.5f;
        if (align == HAlign::Right) r.x += free;
    }
    return block;
}

}  // namespace ougon
