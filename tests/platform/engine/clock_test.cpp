/*
 * Checks how the world turns frames of different lengths into physics steps of 1/60 s. Whole steps
 * run, the rest carries over to the next frame, and a single long frame is capped at five steps. A
 * case plays its stretches of frames in one world, then compares the step count, the part step
 * left, the game time and the distance a car rolled. The last test checks that real time stays
 * exact over thousands of frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "platform/engine/physics.h"
#include "support/test_world.h"

namespace {

using engine_test::Files;
using engine_test::TestWorld;

// A car rolling at 6 m/s: where it is tells how much physics ran.
const Files rolling = {{"scenes/rolling.json", R"({"scene": "rolling", "objects": [
    {"name": "Car", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"velocity": [6, 0, 0]}}]}]})"}};

struct Stretch {
    int frames;
    double seconds;  // real length of each frame
    float scale = 1.0f;
};

struct ClockCase {
    const char* name;
    // Played in order in the same world, so a part step left by one stretch is there when the next
    // begins.
    std::vector<Stretch> stretches;
    std::uint64_t steps;
    // Seven frames at 50 Hz last 0.14 s, which is 8.4 steps: 8 run and 0.4 is left.
    float blend;  // left over after the last frame, in steps
};

void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.name; }

class FixedSteps : public ::testing::TestWithParam<ClockCase> {};

TEST_P(FixedSteps, RunTheStepsTheGameTimeHolds) {
    const ClockCase& c = GetParam();
    TestWorld w(rolling);
    engine::World& world = w.world();
    world.load_scene("rolling");
    double game_seconds = 0.0;
    for (const Stretch& s : c.stretches) {
        world.set_time_scale(s.scale);
        for (int i = 0; i < s.frames; ++i) world.run_frame(s.seconds);
        // Game time counts a stalled frame in full although its steps are capped: one frame of 2 s
        // adds 2 s but runs only 5 steps.
        game_seconds += s.frames * std::max(s.seconds, 0.0) * s.scale;  // a frame of no time runs none
    }
    EXPECT_EQ(world.time().physics_steps, c.steps);
    EXPECT_NEAR(world.time().physics_blend, c.blend, 1e-4);
    EXPECT_NEAR(world.time().game_time, game_seconds, 1e-4);
    // The car moves with the steps and not with the frames: 180 steps at 6 m/s take it 18 m.
    EXPECT_NEAR(w.object("Car").transform().position.x, 6.0 * static_cast<double>(c.steps) / 60.0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, FixedSteps,
    ::testing::Values(ClockCase{"at_30_hz", {{90, 1.0 / 30}}, 180, 0.0f},
                      ClockCase{"at_60_hz", {{180, 1.0 / 60}}, 180, 0.0f},
                      ClockCase{"at_144_hz", {{432, 1.0 / 144}}, 180, 0.0f},
                      ClockCase{"one_frame_at_144_hz_waits", {{1, 1.0 / 144}}, 0, 60.0f / 144},
                      ClockCase{"at_50_hz_carries_the_rest", {{7, 1.0 / 50}}, 8, 0.4f},
                      ClockCase{"a_stall_runs_the_cap_and_drops_the_rest", {{1, 2.0}}, 5, 0.0f},
                      ClockCase{"after_a_stall_the_rate_is_steady", {{1, 2.0}, {60, 1.0 / 60}}, 65, 0.0f},
                      ClockCase{"time_scale_0_runs_no_step", {{60, 1.0 / 60, 0.0f}}, 0, 0.0f},
                      ClockCase{"time_scale_0_holds_the_part_step", {{1, 1.0 / 120}, {60, 1.0 / 60, 0.0f}}, 0, 0.5f},
                      ClockCase{"half_speed_runs_half_the_steps", {{120, 1.0 / 60, 0.5f}}, 60, 0.0f},
                      ClockCase{"no_time_runs_no_step", {{10, 0.0}, {10, -1.0}}, 0, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameClock, RealTimeOfSteadyFramesDoesNotDrift) {
    TestWorld w;
    engine::World& world = w.world();
    for (int i = 0; i < 6000; ++i) world.run_frame(1.0 / 60);
    // Compared without a tolerance, so rounding errors that add up over the 6000 frames would
    // show.
    EXPECT_EQ(world.time().real_time, 100.0);
    world.run_frame(0.5);
    EXPECT_EQ(world.time().real_time, 100.5);
    EXPECT_EQ(world.time().frame, 6001u);
}

}  // namespace
