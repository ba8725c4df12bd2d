#include "data/SaveFile.h"

#include <nlohmann/json.hpp>

namespace ougon {

namespace {
constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view withoutZeroPadding(std::string_view text) {
    while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
    return text;
}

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
}  // namespace

std::string SaveFile::toPlaintext(const SaveMap& map) {
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    for (const auto& [key, value] : map) {
        keys.push_back(key);
        values.push_back(value);
    }
    nlohmann::ordered_json object;
    object["keys"] = std::move(keys);
    object["values"] = std::move(values);
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

SaveMap SaveFile::parsePlaintext(std::string_view json) {
    nlohmann::ordered_json object;
    try {
        object = nlohmann::ordered_json::parse(withoutZeroPadding(json));
    } catch (const nlohmann::json::exception& e) {
        throw SaveFormatError(std::string("save data is not JSON: ") + e.what());
    }
    if (!object.is_object()) throw SaveFormatError("save data is not a JSON object");
    const auto& keys = stringArray(object, "keys");
    const auto& values = stringArray(object, "values");
    SaveMap map;
    const std::size_t n = std::min(keys.size(), values.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto& key = keys[i].get_ref<const std::string&>();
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

std::string SaveFile::decodeToPlaintext(std::string_view bytes) {
    if (bytes.starts_with(kBom)) bytes.remove_prefix(kBom.size());
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) throw SaveFormatError("save file is empty");
    return std::string(withoutZeroPadding(SaveCrypt::Decrypt(bytes)));
}

SaveMap SaveFile::decode(std::string_view bytes) { return parsePlaintext(decodeToPlaintext(bytes)); }

}  // namespace ougon
