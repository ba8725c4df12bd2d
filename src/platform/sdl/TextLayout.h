#pragma once
// Rich text of labels: "<color=#rrggbb>…</color>" spans (also #rrggbbaa, nested), line breaks,
// the unit letters of gold amounts ("10.000I": the "I", which must not pass for a digit, is set
// apart in runs of its own), and the placing of the text into lines: wrapping at spaces between words and between any two
// Japanese characters (no line starts with closing punctuation or ends with an opening bracket),
// alignment. Measuring is passed in, so this knows no font.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Math.h"
#include "platform/Node.h"

namespace ougon {

struct TextRun {
    std::string text;
    std::optional<Color> color;  // none: the label's colour
    bool unit = false;           // the unit letters after an amount's digits ("A" of "1.234A")
};
using RichLine = std::vector<TextRun>;

// Splits a label's text into lines of coloured runs. A tag that is not a well-formed colour tag
// stays as text; an unclosed span runs to the end. The capital letters right after an amount's
// "d.ddd" are runs of their own, marked as unit.
std::vector<RichLine> parseRichText(std::string_view text);

struct PlacedRun {
    std::string text;
    std::optional<Color> color;
    bool unit = false;
    float x = 0.f;  // from the left edge of the text block
    int line = 0;
};

struct TextBlock {
    std::vector<PlacedRun> runs;
    std::vector<float> line_widths;
    float width = 0.f;  // widest line
};

// The advance of a piece of text; unit letters may be set differently (and with room before).
using MeasureFn = std::function<float(std::string_view, bool unit)>;

// Places the text into lines no wider than max_width (when wrap), each aligned within the
// block's width (the widest line).
TextBlock layoutText(std::string_view text, const MeasureFn& measure, float max_width, bool wrap,
                     HAlign align);

}  // namespace ougon
