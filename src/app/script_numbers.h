#pragma once
// Numbers as a recording writes them: plain decimals that the scenario reader takes
// back to the very same value (no exponent, which scripts do not allow). They write
// into a caller's buffer, so a frame's lines cost no allocation.
#include <cstddef>
#include <cstdint>
#include <string>

namespace app {

// Room for any float written by write_float, and any frame length.
inline constexpr std::size_t kNumberChars = 80;

// The shortest decimal that reads back as exactly this float (read as a double, then
// narrowed, as the scenario reader does). Returns the number of characters written.
std::size_t write_float(char* out, float value);
// Milliseconds with up to three decimals: 16667 microseconds is "16.667".
std::size_t write_milliseconds(char* out, std::int64_t microseconds);

std::string float_text(float value);

}  // namespace app
