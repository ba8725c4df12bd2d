/*
 * Turns a save map into the bytes of its file and back, in two stages each way: map to JSON text,
 * then JSON text to one encrypted line. Writing builds the JSON by hand, while reading parses it,
 * checks its shape and only then pairs keys with values. Text of the wrong shape ends in
 * SaveFormatError, so a caller gets a complete map or none.
 */
#include "data/SaveFile.h"

#include <algorithm>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/BoundedJson.h"

namespace ougon {

namespace {
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Only the view shrinks, so the result still points into the caller's buffer and must not outlive
// it.
std::string_view withoutZeroPadding(std::string_view text) {
    while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
    return text;
}

// The reference points into `object`, which must outlive it. Checking the elements here means
// parsePlaintext, past its try block, cannot meet a type error when it takes them as strings.
const nlohmann::ordered_json& stringArray(const nlohmann::ordered_json& object, const char* member) {
    const auto it = object.find(member);
    if (it == object.end() || !it->is_array()) {
        throw SaveFormatError(std::string("save data has no \"") + member + "\" array");
    }
    for (const auto& element : *it) {
        if (!element.is_string()) throw SaveFormatError(std::string("save data \"") + member + "\" holds a non-text element");
    }
    return *it;
}

// Appends `text` as a JSON string, escaped as the JSON writer escapes it. Printable ASCII
// without backslashes (what the game's keys and values are) is copied here, in runs between the
// quotes of a record; any other text goes through the writer.
void appendJsonString(std::string& out, const std::string& text) {
    // No early exit, one byte of flags: the compiler checks 16 bytes at a time.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    unsigned char other = 0;
    for (size_t i = 0, n = text.size(); i < n; ++i) {
        const unsigned char u = bytes[i];
        // One unsigned comparison covers both ends of the range: 0x1F minus 0x20 wraps to a huge
        // number and 0x7F gives 0x5F, so both are flagged, while 0x7E gives 0x5E and passes.
        other |= static_cast<unsigned char>(u - 0x20u >= 0x5fu) | static_cast<unsigned char>(u == '\\');
    }
    if (other != 0) {
        // With `replace`, invalid UTF-8 becomes U+FFFD; the writer's default is to throw, which
        // would make the whole save fail.
        out += nlohmann::ordered_json(text).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        return;
    }
    out += '"';
    const char* run = text.data();
    const char* const end = run + text.size();
    // For a"b this copies a, then the escaped quote, and the append after the loop adds b.
    while (const char* quote = static_cast<const char*>(std::memchr(run, '"', static_cast<size_t>(end - run)))) {
        out.append(run, quote);
        out += "\\\"";
        run = quote + 1;
    }
    out.append(run, end);
    out += '"';
}

template <class Entries, class Member>
void appendArray(std::string& out, const Entries& map, Member member) {
    out += '[';
    bool first = true;
    for (const auto& entry : map) {
        if (!first) out += ',';
        first = false;
        appendJsonString(out, member(entry));
    }
    out += ']';
}

// Written directly rather than through a JSON document: every save writes the whole map.
template <class Entries>
std::string plaintextOf(const Entries& map) {
    std::string out;
    size_t size = 32;  // the brackets and names, and for each entry its quotes and a few escapes
    // The fixed text takes 23 of the 32 characters. An entry needs 6 for quotes and commas, which
    // leaves 18 for escapes; more than that only makes the string grow.
    for (const auto& [key, value] : map) size += key.size() + value.size() + 24;
    out.reserve(size);
    out += "{\"keys\":";
    // Both passes walk the same map in the same order, which is what makes keys[i] belong to
    // values[i].
    appendArray(out, map, [](const auto& entry) -> const std::string& { return entry.first; });
    out += ",\"values\":";
    appendArray(out, map, [](const auto& entry) -> const std::string& { return entry.second; });
    out += '}';
    return out;
}
}  // namespace

std::string SaveFile::toPlaintext(const SaveMap& map) { return plaintextOf(map); }
std::string SaveFile::toPlaintext(const SaveEntries& entries) { return plaintextOf(entries); }

SaveMap SaveFile::parsePlaintext(std::string_view json, std::string* repair) {
    nlohmann::ordered_json object;
    try {
        object = BoundedJson::parse<nlohmann::ordered_json>(withoutZeroPadding(json));
    } catch (const nlohmann::json::exception& e) {
        throw SaveFormatError(std::string("save data is not JSON: ") + e.what());
    }
    if (!object.is_object()) throw SaveFormatError("save data is not a JSON object");
    const auto& keys = stringArray(object, "keys");
    const auto& values = stringArray(object, "values");
    SaveMap map;
    // With 3 keys and 2 values, n is 2: the third key is dropped and `*repair` reads "3 keys, 2
    // values". Equal lengths leave `*repair` untouched, so callers pass in an empty string.
    const std::size_t n = std::min(keys.size(), values.size());
    if (repair && keys.size() != values.size()) {
        *repair = std::to_string(keys.size()) + " keys, " + std::to_string(values.size()) + " values";
    }
    for (std::size_t i = 0; i < n; ++i) {
        const auto& key = keys[i].get_ref<const std::string&>();
        // A repeated key is refused rather than letting one of its two values win unnoticed.
        if (!map.try_emplace(key, values[i].get<std::string>()).second) {
            throw SaveFormatError("save data holds the key \"" + key + "\" twice");
        }
    }
    return map;
}

std::string SaveFile::encodePlaintext(std::string_view json) {
    return std::string(kBom) + SaveCrypt::Encrypt(json) + "\n";
}

std::string SaveFile::encode(const SaveMap& map) { return encodePlaintext(toPlaintext(map)); }
std::string SaveFile::encode(const SaveEntries& entries) { return encodePlaintext(toPlaintext(entries)); }

std::string SaveFile::decodeToPlaintext(std::string_view bytes) {
    if (bytes.starts_with(kBom)) bytes.remove_prefix(kBom.size());
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) throw SaveFormatError("save file is empty");
    // The copy is made within this expression, because the view may point into Decrypt's temporary
    // result.
    return std::string(withoutZeroPadding(SaveCrypt::Decrypt(bytes)));
}

SaveMap SaveFile::decode(std::string_view bytes, std::string* repair) {
    return parsePlaintext(decodeToPlaintext(bytes), repair);
}

}  // namespace ougon
