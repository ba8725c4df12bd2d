#pragma once
// The game's enumerations by name only, for headers that pass them around without naming a value:
// a change of values or names (core/Enums.h) then rebuilds only the files that use them.

#include <cstdint>

namespace ougon {

enum class SCENE : int32_t;
enum class GOLD_TYPE : int32_t;
enum class WINDOW_DIRECTION : int32_t;
enum class CLOUD_LAYER : int32_t;
enum class FACILITY_TYPE : int32_t;
enum class FACILITY_ANIME : int32_t;
enum class MENU_TYPE : int32_t;
enum class TAB_TYPE : int32_t;
enum class DIALOG_TYPE : int32_t;
enum class BUTTON_TYPE : int32_t;
enum class SKILL_TYPE : int32_t;
enum class SE : int32_t;
enum class InputPhase : int32_t;

}  // namespace ougon
