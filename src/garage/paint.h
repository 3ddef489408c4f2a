#pragma once
// The paint codes of a stored paint text and the material slot of each.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "progress/keys.h"

namespace garage {

inline constexpr std::int32_t kWhite = 0;
inline constexpr std::int32_t kRed = 1;
inline constexpr std::int32_t kYellow = 2;
inline constexpr std::int32_t kGreen = 3;
inline constexpr std::int32_t kBlue = 4;
inline constexpr std::int32_t kBlack = 5;

// The slots do not follow the codes: blue is slot 0 and white slot 4.
std::size_t material_slot(std::int32_t code);
// The colour whose keys gate a code; none for white and black, which are always applied.
std::optional<progress::Paint> gating_paint(std::int32_t code);

// "2 3" for vehicle 2 painted green.
std::string paint_text(std::int32_t carId, std::int32_t code);
// The code of a stored text: exactly a vehicle digit 0-4, a space and a code digit 0-5.
// Any other text, the empty one included, reads as white. The vehicle digit is not
// compared with the vehicle's own id.
std::int32_t paint_code_of(std::string_view text);

}  // namespace garage
