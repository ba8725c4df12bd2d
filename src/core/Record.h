#pragma once
// Plain records that are stored as a whole (save file, cloud copy) list their public fields here,
// in declaration order, so they can be written as a JSON object member by member.

#include <string_view>
#include <tuple>
#include <type_traits>

namespace ougon {

template <typename T, typename M>
struct Field {
    std::string_view name;
    M T::*member;
};

// Specialise with `static constexpr auto fields = std::make_tuple(Field<T, int>{"no", &T::no}, ...);`
template <typename T>
struct RecordFields;

template <typename T>
concept Record = requires { RecordFields<std::remove_cvref_t<T>>::fields; };

// Calls f(name, member reference) for every field of `record`, in declaration order.
template <typename T, typename F>
    requires Record<T>
void forEachField(T& record, F&& f) {
    std::apply([&](const auto&... field) { (f(field.name, record.*(field.member)), ...); },
               RecordFields<std::remove_const_t<T>>::fields);
}

// True when every listed field of `a` equals the same field of `b` (what their texts would show).
template <typename T>
    requires Record<T>
bool sameFields(const T& a, const T& b) {
    return std::apply([&](const auto&... field) { return ((a.*(field.member) == b.*(field.member)) && ...); },
                      RecordFields<T>::fields);
}

}  // namespace ougon
