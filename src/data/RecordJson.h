#pragma once
// Records as compact JSON objects: their public fields in declaration order ({"no":1,"lv":5}).
// Reading makes a new record: members are matched to fields by name, a field without a member (or
// with a member of another type, or a number its type cannot hold) stays 0, false or empty, members
// without a field are ignored.

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/Record.h"

namespace ougon {

template <typename T>
    requires Record<T>
nlohmann::ordered_json recordToJson(const T& record) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    forEachField(record, [&](std::string_view name, const auto& value) { out[std::string(name)] = value; });
    return out;
}

template <typename T>
    requires Record<T>
// `unread`, when given, gets the name of every field left so for want of a member that fits.
T recordFromJson(const nlohmann::ordered_json& in, std::vector<std::string_view>* unread = nullptr) {
    T record{};
    forEachField(record, [&](std::string_view name, auto& value) {
        const auto member = in.is_object() ? in.find(std::string(name)) : in.end();
        bool read = false;
        if (member != in.end()) {
            using M = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<M, bool>) {
                if ((read = member->is_boolean())) value = member->template get<bool>();
            } else if constexpr (std::is_integral_v<M>) {
                if (member->is_number_unsigned()) {
                    const auto v = member->template get<unsigned long long>();
                    if ((read = v <= static_cast<unsigned long long>(std::numeric_limits<M>::max()))) value = static_cast<M>(v);
                } else if (member->is_number_integer()) {
                    const auto v = member->template get<long long>();
                    if ((read = v >= std::numeric_limits<M>::min() && v <= std::numeric_limits<M>::max()))
                        value = static_cast<M>(v);
                }
            } else if constexpr (std::is_floating_point_v<M>) {
                if ((read = member->is_number())) value = member->template get<M>();
            } else if constexpr (std::is_same_v<M, std::string>) {
                if ((read = member->is_string())) value = member->template get<std::string>();
            }
        }
        if (!read && unread) unread->push_back(name);
    });
    return record;
}

// The compact text of a record, as the save store and the cloud copy hold it. Written directly
// when every field is a whole number or a flag (every save writes some 180 of them); the same text
// as the JSON writer's.
template <typename T>
    requires Record<T>
std::string recordToText(const T& record) {
    bool plain = true;
    forEachField(record, [&](std::string_view, const auto& value) {
        using M = std::remove_cvref_t<decltype(value)>;
        plain = plain && std::is_integral_v<M>;
    });
    if (!plain) return recordToJson(record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::string out;
    out.reserve(96);  // a mission record's text is 72 bytes: one allocation
    out += '{';
    forEachField(record, [&](std::string_view name, const auto& value) {
        using M = std::remove_cvref_t<decltype(value)>;
        if (out.size() > 1) out += ',';
        // Field names are identifiers of the code: nothing in them needs escaping.
        out += '"';
        out += name;
        out += "\":";
        if constexpr (std::is_same_v<M, bool>) out += value ? "true" : "false";
        else if constexpr (std::is_integral_v<M>) out += std::to_string(value);
    });
    out += '}';
    return out;
}

}  // namespace ougon
