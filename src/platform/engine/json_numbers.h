#pragma once
// Numbers of asset files as the field types hold them. Each gives nothing when the value is
// not a number or does not fit the type: a float field of 1e39 would become infinity.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "platform/engine/value.h"

namespace engine {

std::optional<float> finite_float(const nlohmann::json& j);
std::optional<std::int32_t> whole_int32(const nlohmann::json& j);

// [r, g, b] or [r, g, b, a], alpha 1 when left out.
inline constexpr std::string_view kColorExpected = "expected a colour [r, g, b] or [r, g, b, a], each 0 to 1";
std::optional<Color> read_color(const nlohmann::json& j);

}  // namespace engine
