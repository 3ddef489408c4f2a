#pragma once
// Frame lengths in whole microseconds: the window rounds each frame to one before
// running it, and a recording writes that number, so a replay runs the very same
// frame lengths down to the last bit.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace app {

inline std::int64_t frame_microseconds(double seconds) {
    return std::max<std::int64_t>(1, std::llround(seconds * 1e6));
}

inline double frame_seconds(std::int64_t microseconds) { return static_cast<double>(microseconds) / 1e6; }

}  // namespace app
