/*
 * Cuts a text into rows and fields without copying characters, so the text must outlive the rows.
 * readTsvRows calls nextLine with one shared position until it reaches the end, and splits each
 * line at delim; quotes and escapes have no meaning.
 */
#include "data/TsvReader.h"

namespace ougon {

namespace {
// The line starting at pos (without its line end); pos moves past the line end.
std::string_view nextLine(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
        pos = text.size();
        return text.substr(start);
    }
    pos = end + 1;
    // CR LF is one line end: for a, CR, LF, b the position goes from 2 on to 3, or an empty row
    // would follow.
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    return text.substr(start, end - start);
}
}  // namespace

std::vector<TsvRow> readTsvRows(std::string_view text, char delim) {
    std::vector<TsvRow> rows;
    std::size_t pos = 0;
    if (pos < text.size()) nextLine(text, pos);  // header
    int line = 1;
    while (pos < text.size()) {
        TsvRow row;
        row.line = ++line;
        const std::string_view content = nextLine(text, pos);
        std::size_t field_start = 0;
        while (true) {
            const std::size_t tab = content.find(delim, field_start);
            // A delimiter at the end of a line still yields a last, empty field, since the search
            // then starts at the line's length and finds nothing.
            row.fields.push_back(content.substr(field_start, tab == std::string_view::npos ? std::string_view::npos
                                                                                         : tab - field_start));
            if (tab == std::string_view::npos) break;
            field_start = tab + 1;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace ougon
