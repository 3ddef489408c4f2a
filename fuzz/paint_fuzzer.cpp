// Any bytes as a stored paint text (a saved string the player's store may hold): read as a
// paint code from white to black, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "garage/paint.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::int32_t code = garage::paint_code_of(text);
    if (code < garage::kWhite || code > garage::kBlack) std::abort();
    // What the game writes, it reads back.
    if (size >= 2 && data[0] <= 4 && data[1] <= garage::kBlack &&
        garage::paint_code_of(garage::paint_text(data[0], data[1])) != data[1])
        std::abort();
    return 0;
}
