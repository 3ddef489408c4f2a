#pragma once
// When a routine wait or a timed call of a given game-time delay ends, at frame rates
// whose steps sum to just past or just short of round delays; the long delays show
// any drift of game time.
#include <cstdint>
#include <ostream>

namespace engine_test {

struct DelayCase {
    float delay;
    float time_scale;
    double fps;
    std::uint64_t frame;  // the frame it ends in, when started before frame 1
};

inline void PrintTo(const DelayCase& c, std::ostream* out) {
    *out << c.delay << " s at scale " << c.time_scale << ", " << c.fps << " fps";
}

inline constexpr DelayCase delay_cases[] = {
    // 60 frames a second
    {0.0f, 1.0f, 60, 1},
    {-1.0f, 1.0f, 60, 1},
    {1.0f / 60.0f, 1.0f, 60, 1},
    {0.05f, 1.0f, 60, 3},
    {1.0f, 1.0f, 60, 60},
    {1.0f, 0.5f, 60, 120},
    {0.5f, 2.0f, 60, 15},
    // 25
    {0.04f, 1.0f, 25, 1},
    {1.0f, 1.0f, 25, 25},
    {0.2f, 0.5f, 25, 10},
    {4.0f, 1.0f, 25, 100},
    // 50
    {0.02f, 1.0f, 50, 1},
    {1.5f, 1.0f, 50, 75},
    {1.0f, 2.0f, 50, 25},
    {10.0f, 1.0f, 50, 500},
    // 100
    {0.1f, 1.0f, 100, 10},
    {0.25f, 0.5f, 100, 50},
    {3.0f, 1.0f, 100, 300},
    {30.0f, 1.0f, 100, 3000},
};

}  // namespace engine_test
