#pragma once
// The save file's bytes: UTF-8 byte-order mark, one line of Base64 of the encrypted JSON text
// {"keys":[...],"values":[...]}, a line feed.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/OrderedMap.h"
#include "data/SaveCrypt.h"

namespace ougon {

using SaveMap = OrderedMap<std::string, std::string>;
// A store's entries in map order, as a copy handed to the save writer keeps them.
using SaveEntries = std::vector<std::pair<std::string, std::string>>;

class SaveFile {
public:
    // {"keys":[...],"values":[...]} in map order, compact.
    static std::string toPlaintext(const SaveMap& map);
    static std::string toPlaintext(const SaveEntries& entries);
    // The map of a plaintext (trailing zero padding ignored). keys[i] pairs with values[i]; the
    // longer list's extra elements are dropped (said in `*repair` when given). SaveFormatError when
    // it is not such an object or holds a key twice.
    static SaveMap parsePlaintext(std::string_view json, std::string* repair = nullptr);

    static std::string encode(const SaveMap& map);
    static std::string encode(const SaveEntries& entries);
    static std::string encodePlaintext(std::string_view json);
    // The decrypted JSON text with its zero padding removed. SaveFormatError when unreadable.
    static std::string decodeToPlaintext(std::string_view bytes);
    static SaveMap decode(std::string_view bytes, std::string* repair = nullptr);
};

}  // namespace ougon
