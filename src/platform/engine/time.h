#pragma once
#include <cstdint>

namespace engine {

// Frames run at a fixed step; game time is real time multiplied by the scale.
struct Time {
    double step = 1.0 / 60.0;  // real seconds per frame
    float scale = 1.0f;        // global time scale; 0 holds game time
    double game_time = 0.0;    // seconds of game time since the world started
    double real_time = 0.0;    // seconds of unscaled time
    float delta = 0.0f;        // game time of the current frame
    std::uint64_t frame = 0;   // frames run so far
};

}  // namespace engine
