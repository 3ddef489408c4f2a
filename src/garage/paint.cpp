/*
 * Looks up paint codes in one table and converts them to and from the stored text. Both lookups go
 * through a bounds check that throws, while the text reader falls back to white, so whatever code
 * it returns is a valid table index.
 */
#include "garage/paint.h"

#include <array>
#include <stdexcept>

namespace garage {

namespace {

struct PaintCode {
    std::size_t slot;
    std::optional<progress::Paint> gate;
};

// Indexed by paint code.
constexpr std::array<PaintCode, 6> kCodes{{
    {4, std::nullopt},
    {1, progress::Paint::Red},
    {2, progress::Paint::Yellow},
    {3, progress::Paint::Green},
    {0, progress::Paint::Blue},
    {5, std::nullopt},
}};

const PaintCode& code_entry(std::int32_t code) {
    // Code -1 or 6 throws instead of reading outside the six entries.
    if (code < 0 || static_cast<std::size_t>(code) >= kCodes.size())
        throw std::out_of_range("no paint code " + std::to_string(code));
    return kCodes[static_cast<std::size_t>(code)];
}

}  // namespace

std::size_t material_slot(std::int32_t code) { return code_entry(code).slot; }

std::optional<progress::Paint> gating_paint(std::int32_t code) { return code_entry(code).gate; }

std::string paint_text(std::int32_t carId, std::int32_t code) {
    return std::to_string(carId) + " " + std::to_string(code);
}

std::int32_t paint_code_of(std::string_view text) {
    // The length test comes first so that the indexes below exist; "12 3" has four characters and
    // reads as white.
    if (text.size() != 3 || text[1] != ' ') return kWhite;
    if (text[0] < '0' || text[0] > '4') return kWhite;
    if (text[2] < '0' || text[2] > '5') return kWhite;
    return text[2] - '0';
}

}  // namespace garage
