#include "platform/engine/json_numbers.h"

#include <cmath>
#include <limits>

namespace engine {

std::optional<float> finite_float(const nlohmann::json& j) {
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    // Checked as a double: converting a double beyond the float range is undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

// The reader keeps positive whole numbers unsigned; read as signed, those past 2^63 would wrap into range.
std::optional<std::int32_t> whole_int32(const nlohmann::json& j) {
    constexpr auto low = std::numeric_limits<std::int32_t>::min();
    constexpr auto high = std::numeric_limits<std::int32_t>::max();
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(high)) return std::nullopt;
        return static_cast<std::int32_t>(j.get<std::uint64_t>());
    }
    if (!j.is_number_integer() || j.get<std::int64_t>() < low || j.get<std::int64_t>() > high) return std::nullopt;
    return static_cast<std::int32_t>(j.get<std::int64_t>());
}

std::optional<Color> read_color(const nlohmann::json& j) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return std::nullopt;
    float parts[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < j.size(); ++i) {
        const auto f = finite_float(j[i]);
        if (!f || *f < 0.0f || *f > 1.0f) return std::nullopt;
        parts[i] = *f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace engine
