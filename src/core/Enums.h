#pragma once
// Every enumeration of the game, with one name table each. The value names double as text: save
// keys ("skillSKILL1"), resource and object names (convertCamel: "Msts/Human"), animation states and
// the debug log. Walking an enumeration (values<E>()) always goes in ascending numeric order.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "core/EnumTypes.h"

namespace ougon {

// What the game screen is doing (UserData::scene), not the engine's Scene of loaded nodes.
enum class SCENE : int32_t { LOGO = 0, TITLE = 1, GAME = 2, MENU_MOVE = 3, MENU = 4, DIALOG = 5 };
enum class GOLD_TYPE : int32_t { NORMAL = 0, TAP = 1, SECOND = 2 };
enum class WINDOW_DIRECTION : int32_t { RIGHT = 0, LEFT = 1 };
enum class CLOUD_LAYER : int32_t { FRONT = 0, BACK = 1 };
enum class FACILITY_TYPE : int32_t { HUMAN = 0, ANIMAL = 1, BASE = 2 };
enum class FACILITY_ANIME : int32_t { NORMAL = 1, ACT1 = 2, ACT2 = 3 };
enum class MENU_TYPE : int32_t { NONE = 0, MENU = 1, MISSION = 2, OPTION = 3 };
// Same numbering as FACILITY_TYPE: the shop uses a tab directly as a facility kind.
enum class TAB_TYPE : int32_t { HUMAN = 0, ANIMAL = 1, BASE = 2 };
enum class DIALOG_TYPE : int32_t { NONE = 0, NORMAL = 1, RETURN = 2, TREASURE = 3 };
enum class BUTTON_TYPE : int32_t { NO = 0, YES = 1 };
enum class SKILL_TYPE : int32_t { SKILL1 = 1, SKILL2 = 2, SKILL3 = 3 };
enum class SE : int32_t { SE0 = 0, SE1, SE2, SE3, SE4, SE5, SE6, SE7, SE8, SE9, SE10 };
enum class InputPhase : int32_t { None = -1, Began = 0, Moved = 1, Stay = 2, Ended = 3, Cancel = 4 };

// Name table of an enumeration: every value with its name, in ascending numeric order.
template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = requires { EnumNames<E>::table; };

#define OUGON_ENUM_NAMES(E, ...)                                                        \
    template <>                                                                         \
    struct EnumNames<E> {                                                               \
        using enum E;                                                                   \
        static constexpr std::pair<E, std::string_view> table[] = {__VA_ARGS__};        \
    }

OUGON_ENUM_NAMES(SCENE, {LOGO, "LOGO"}, {TITLE, "TITLE"}, {GAME, "GAME"}, {MENU_MOVE, "MENU_MOVE"},
                 {MENU, "MENU"}, {DIALOG, "DIALOG"});
OUGON_ENUM_NAMES(GOLD_TYPE, {NORMAL, "NORMAL"}, {TAP, "TAP"}, {SECOND, "SECOND"});
OUGON_ENUM_NAMES(WINDOW_DIRECTION, {RIGHT, "RIGHT"}, {LEFT, "LEFT"});
OUGON_ENUM_NAMES(CLOUD_LAYER, {FRONT, "FRONT"}, {BACK, "BACK"});
OUGON_ENUM_NAMES(FACILITY_TYPE, {HUMAN, "HUMAN"}, {ANIMAL, "ANIMAL"}, {BASE, "BASE"});
OUGON_ENUM_NAMES(FACILITY_ANIME, {NORMAL, "NORMAL"}, {ACT1, "ACT1"}, {ACT2, "ACT2"});
OUGON_ENUM_NAMES(MENU_TYPE, {NONE, "NONE"}, {MENU, "MENU"}, {MISSION, "MISSION"}, {OPTION, "OPTION"});
OUGON_ENUM_NAMES(TAB_TYPE, {HUMAN, "HUMAN"}, {ANIMAL, "ANIMAL"}, {BASE, "BASE"});
OUGON_ENUM_NAMES(DIALOG_TYPE, {NONE, "NONE"}, {NORMAL, "NORMAL"}, {RETURN, "RETURN"}, {TREASURE, "TREASURE"});
OUGON_ENUM_NAMES(BUTTON_TYPE, {NO, "NO"}, {YES, "YES"});
OUGON_ENUM_NAMES(SKILL_TYPE, {SKILL1, "SKILL1"}, {SKILL2, "SKILL2"}, {SKILL3, "SKILL3"});
OUGON_ENUM_NAMES(SE, {SE0, "SE0"}, {SE1, "SE1"}, {SE2, "SE2"}, {SE3, "SE3"}, {SE4, "SE4"}, {SE5, "SE5"},
                 {SE6, "SE6"}, {SE7, "SE7"}, {SE8, "SE8"}, {SE9, "SE9"}, {SE10, "SE10"});
OUGON_ENUM_NAMES(InputPhase, {None, "None"}, {Began, "Began"}, {Moved, "Moved"}, {Stay, "Stay"},
                 {Ended, "Ended"}, {Cancel, "Cancel"});

#undef OUGON_ENUM_NAMES

// The value's name as written in the table above; "" for a number that is no value of E.
template <NamedEnum E>
constexpr std::string_view name(E value) {
    for (const auto& [v, n] : EnumNames<E>::table) {
        if (v == value) return n;
    }
    return {};
}

// Every value of E in ascending numeric order.
template <NamedEnum E>
constexpr std::span<const std::pair<E, std::string_view>> entries() {
    return EnumNames<E>::table;
}

template <NamedEnum E>
constexpr auto values() {
    std::array<E, std::size(EnumNames<E>::table)> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = EnumNames<E>::table[i].first;
    return out;
}

// Number of values of E.
template <NamedEnum E>
constexpr int count() {
    return static_cast<int>(std::size(EnumNames<E>::table));
}

// The value named `text` (exact spelling), if any.
template <NamedEnum E>
constexpr std::optional<E> fromName(std::string_view text) {
    for (const auto& [v, n] : EnumNames<E>::table) {
        if (n == text) return v;
    }
    return std::nullopt;
}

template <NamedEnum E>
constexpr int32_t toInt(E value) {
    return static_cast<int32_t>(value);
}

}  // namespace ougon
