#pragma once
// UTF-8 text cut into characters (code points), for layout, text fields and typed codes. A broken
// sequence counts as one character of its first byte.

#include <string_view>
#include <vector>

namespace ougon::utf8 {

// Length in bytes of the sequence that starts with byte `c`.
std::size_t sequenceLength(unsigned char c);
// The code point of one character as characters() cuts it.
char32_t decode(std::string_view character);
// Each code point as its bytes.
std::vector<std::string_view> characters(std::string_view s);

}  // namespace ougon::utf8
