#pragma once
// Rows of a tab-separated text with a header line. Lines end with LF, CR or CR LF; the header is
// skipped unread; a line end after the last row makes no extra row, but any other empty line is a
// row (with one empty field). Fields are cut at every tab, empty fields included.

#include <string_view>
#include <vector>

namespace ougon {

struct TsvRow {
    int line = 0;  // 1-based line of the text (the header is line 1)
    std::vector<std::string_view> fields;  // views into the text
};

std::vector<TsvRow> readTsvRows(std::string_view text, char delim = '\t');

}  // namespace ougon
