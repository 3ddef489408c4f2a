#include "platform/engine/clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Frame lengths are sums of rounded fractions (1/144 s, ...): a step due within this
// much counts as due, so every rate runs the same steps for the same time.
constexpr double kDueSlack = 1e-9;

}  // namespace

void Clock::set_scale(float scale) { time_.scale = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f; }

int Clock::begin_frame(double real_dt) {
    if (!(real_dt > 0.0) || !std::isfinite(real_dt)) real_dt = 0.0;
    if (real_dt != run_length_) {
        run_start_ = time_.real_time;
        run_length_ = real_dt;
        run_frames_ = 0;
    }
    run_frames_ += 1;
    time_.frame += 1;
    time_.real_time = run_start_ + static_cast<double>(run_frames_) * real_dt;
    time_.real_delta = real_dt;
    // Summed in double: the float delta's rounding, summed over frames, would make
    // long waits end a frame late.
    const double game_dt = real_dt * static_cast<double>(time_.scale);
    time_.delta = static_cast<float>(game_dt);
    time_.game_time += game_dt;

    unstepped_ += game_dt;
    const double due = std::floor((unstepped_ + kDueSlack) / Time::kPhysicsStep);
    const int steps = static_cast<int>(std::min(due, static_cast<double>(kMaxStepsPerFrame)));
    unstepped_ = std::max(unstepped_ - due * Time::kPhysicsStep, 0.0);  // a backlog past the cap is dropped
    time_.physics_steps += static_cast<std::uint64_t>(steps);
    time_.physics_blend = static_cast<float>(unstepped_ / Time::kPhysicsStep);
    return steps;
}

}  // namespace engine
