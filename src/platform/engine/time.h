#pragma once
#include <cstdint>

namespace engine {

// Real time is what the caller of World::run_frame says a frame took; game time is
// real time multiplied by the scale. Physics runs in fixed steps of game time.
struct Time {
    static constexpr double kPhysicsStep = 1.0 / 60.0;  // game seconds per physics step

    double step = 1.0 / 60.0;         // real seconds of a frame run without a length (the nominal rate)
    float scale = 1.0f;               // global time scale; 0 holds game time and physics
    double game_time = 0.0;           // seconds of game time since the world started
    double real_time = 0.0;           // seconds of unscaled time
    float delta = 0.0f;               // game time of the current frame
    double real_delta = 0.0;          // real time of the current frame
    std::uint64_t frame = 0;          // frames run so far
    std::uint64_t physics_steps = 0;  // fixed steps run so far
    // How far game time has gone past the last physics step, as a share of a step (0..1):
    // what is drawn sits that far between the last step and the next.
    float physics_blend = 0.0f;
};

}  // namespace engine
