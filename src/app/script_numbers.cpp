#include "app/script_numbers.h"

#include <charconv>

namespace app {

namespace {

// As the scenario reader takes a number: to the nearest double, then to a float.
bool reads_back(const char* text, std::size_t length, float value) {
    double read = 0.0;
    std::from_chars(text, text + length, read);
    return static_cast<float>(read) == value;
}

}  // namespace

std::size_t write_float(char* out, float value) {
    if (value == 0.0f) value = 0.0f;  // no "-0"
    // The shortest float text nearly always survives the trip through a double; the
    // double's own shortest text always does.
    char* end = std::to_chars(out, out + kNumberChars, value, std::chars_format::fixed).ptr;
    if (reads_back(out, static_cast<std::size_t>(end - out), value)) return static_cast<std::size_t>(end - out);
    end = std::to_chars(out, out + kNumberChars, static_cast<double>(value), std::chars_format::fixed).ptr;
    return static_cast<std::size_t>(end - out);
}

std::size_t write_milliseconds(char* out, std::int64_t microseconds) {
    char* end = std::to_chars(out, out + kNumberChars, microseconds / 1000).ptr;
    int rest = static_cast<int>(microseconds % 1000);
    if (rest == 0) return static_cast<std::size_t>(end - out);
    *end++ = '.';
    for (int unit = 100; rest > 0; unit /= 10) {
        *end++ = static_cast<char>('0' + rest / unit);
        rest %= unit;
    }
    return static_cast<std::size_t>(end - out);
}

std::string float_text(float value) {
    char buffer[kNumberChars];
    return {buffer, write_float(buffer, value)};
}

}  // namespace app
