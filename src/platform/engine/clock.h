#pragma once
#include "platform/engine/time.h"

namespace engine {

// Advances Time frame by frame and turns each frame's game time into whole physics
// steps; the part of a step left over waits for the next frame.
class Clock {
public:
    // A stall (a slow frame, a debugger) runs at most this many steps; the rest of its
    // backlog is dropped, so physics never falls further behind each frame.
    static constexpr int kMaxStepsPerFrame = 5;

    explicit Clock(double nominal_frame) { time_.step = nominal_frame; }

    const Time& time() const { return time_; }
    void set_scale(float scale);

    // Starts a frame that took real_dt seconds (none when not positive); returns how
    // many physics steps of Time::kPhysicsStep the frame runs.
    int begin_frame(double real_dt);

private:
    Time time_;
    double unstepped_ = 0.0;  // game time not yet covered by a physics step
    // Real time is the start of the current run of equal frames plus their count times
    // their length: frames of one rate never drift, as summing them would.
    double run_start_ = 0.0;
    double run_length_ = -1.0;
    std::uint64_t run_frames_ = 0;
};

}  // namespace engine
