// Driving on simulated time: every figure comes from frames, never from a clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/game_types.h"
#include "platform/vehiclekit/touch_control.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_kit.h"
#include "platform/vehiclekit/vehicle_wheel.h"
#include "shipped_vehicles.h"
#include "support/test_world.h"

namespace {

using engine_test::Files;
using engine_test::TestWorld;
using vehiclekit::Control;
using vehiclekit::DriveInputs;
using vehiclekit::EngineState;
using vehiclekit::Registration;
using vehiclekit::VehicleController;
using vehiclekit::VehicleKit;

// Drives the shipped cars on a flat ground and measures speed, distance, skids and trigger entries
// frame by frame. Road holds a world and spawns a settled car in it. A test hands the car its
// inputs with drive_by, which stay in force until the next call, then runs frames for a fixed time
// or through until() and reads the car's state. EachCar repeats its tests for every index in its
// range, while Driving picks single cars. Where a test compares runs or needs a clean count, it
// builds a further world of its own.
constexpr int kFps = 60;
// In order: throttle, brake, steer from -1 (left) to 1 (right), and handbrake.
constexpr DriveInputs kFullThrottle{1.0f, 0.0f, 0.0f, false};
constexpr DriveInputs kFullBrake{0.0f, 1.0f, 0.0f, false};
constexpr DriveInputs kCoast{};

// The shipped vehicles, a flat ground of 12 km, a check-point gate low across the road at
// z = -40, and two touch controls.
Files flat_ground() {
    Files files = vehiclekit_test::shipped_vehicles();
    // An unturned car spawns at the origin facing -z, so it meets the gate after 40 m. The gate's
    // box reaches from 0.05 m below the ground to 0.25 m above it, low enough for wheels to run
    // over. The ground gives 6 km each way, room for the longest run here, which is under two
    // minutes.
    files.insert({"scenes/flat.json", R"({"scene": "flat", "objects": [
                       {"name": "Ground", "position": [0, -0.5, 0], "components": [
                           {"type": "BoxCollider", "fields": {"size": [12000, 1, 12000]}}]},
                       {"name": "Gate", "position": [0, 0.1, -40], "components": [
                           {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [8, 0.3, 1]}},
                           {"type": "Probe"}]},
                       {"name": "Accelerate", "components": [
                           {"type": "TouchControl", "fields": {"action": "accelerate"}}]},
                       {"name": "Left", "components": [{"type": "TouchControl", "fields": {"action": "left"}}]}]})"});
    return files;
}

struct Road {
    Road() {
        app::register_game_types();
        w.world().load_scene("flat");
    }
    VehicleController& car(std::size_t index, Control control = Control::Controllable,
                           EngineState engine = EngineState::Running) {
        VehicleController& v =
            VehicleKit::of(w.world()).spawn(w.world(), index, {0.0f, 0.1f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                            Registration::PlayerVehicle, control, engine);
        // Spawned slightly above its rest height, so a second passes before anything is measured.
        w.run_frames(kFps);  // settles on its springs
        return v;
    }
    // Frames until `done` holds, at most `seconds`; the seconds it took, or -1.
    template <class F>
    float until(F&& done, float seconds) {
        // DONE is asked before each frame and once more after the last, so a condition that
        // already holds gives 0 and one met on the final frame still counts. Callers also use DONE
        // to sample the car every frame, as with the fastest speed or the lowest point.
        for (int f = 0; f < static_cast<int>(seconds * kFps); ++f) {
            if (done()) return static_cast<float>(f) / kFps;
            w.run_frames(1);
        }
        return done() ? seconds : -1.0f;
    }
    static glm::vec3 at(const VehicleController& v) { return v.game_object().world_position(); }

    TestWorld w{flat_ground()};
};

class EachCar : public ::testing::TestWithParam<std::size_t> {
protected:
    // Must stay above v, whose initialiser spawns the car in this world.
    Road road;
    VehicleController& v = road.car(GetParam());
};

TEST_P(EachCar, FullThrottleReachesItsSpeedBandInItsStatedTimeAndNoFurther) {
    v.drive_by(kFullThrottle);
    const float sprint = road.until([&] { return v.speed_kmh() >= 100.0f; }, 30.0f);
    // Checks both ends: a car much quicker than its stated time fails too, and so does a timeout,
    // which gives -1.
    EXPECT_GT(sprint, 0.5f * v.sprint_seconds) << v.game_object().name();
    EXPECT_LE(sprint, v.sprint_seconds) << v.game_object().name();
    float fastest = 0.0f;
    const float band = road.until(
        [&] {
            fastest = std::max(fastest, v.speed_kmh());
            return v.speed_kmh() >= 0.9f * v.top_speed_kmh;
        },
        60.0f);
    // A car already at nine tenths of its top speed would give 0 here, so the test also asks for a
    // top speed above about 111 km/h.
    EXPECT_GT(band, 0.0f) << "within a minute";
    // Another 20 s at full throttle, to show that the speed levels off at or below the stated top.
    road.w.run_frames(20 * kFps);
    fastest = std::max(fastest, v.speed_kmh());
    EXPECT_LE(fastest, v.top_speed_kmh);
    EXPECT_NEAR(Road::at(v).x, 0.0f, 1.0f) << "straight on";
}

TEST_P(EachCar, FullBrakeStopsItFromAHundredInAStraightLine) {
    v.drive_by(kFullThrottle);
    road.until([&] { return v.speed_kmh() >= 100.0f; }, 30.0f);
    const glm::vec3 from = Road::at(v);
    v.drive_by(kFullBrake);
    // Waits for the first frame below 1 km/h, because a brake held on after the stop drives the
    // car backwards.
    EXPECT_GT(road.until([&] { return v.speed_kmh() < 1.0f; }, 10.0f), 0.0f);
    // 100 km/h at no less than 0.7 g is under 56 m.
    EXPECT_LT(glm::distance(from, Road::at(v)), 56.0f);
    EXPECT_NEAR(Road::at(v).x, from.x, 0.5f);
}

TEST_P(EachCar, FullLockAtWalkingPaceTurnsWithinItsStatedCircle) {
    // Starts inside out, so that the first sample sets both corners.
    glm::vec3 low(1e9f), high(-1e9f);
    for (int f = 0; f < 25 * kFps; ++f) {
        // Half throttle below 10 km/h and none above keeps the car near that speed, where grip
        // does not widen the circle.
        v.drive_by({v.speed_kmh() < 10.0f ? 0.5f : 0.0f, 0.0f, 1.0f, false});
        road.w.run_frames(1);
        if (f < 10 * kFps) continue;  // up to speed and round once
        low = glm::min(low, Road::at(v));
        high = glm::max(high, Road::at(v));
    }
    // The longer side of the box round the path stands for the circle's diameter. The 15 s sampled
    // at about 2.8 m/s cover some 42 m, a full turn for a circle up to about 13 m across.
    const float across = std::max(high.x - low.x, high.z - low.z);
    EXPECT_LE(across, v.turning_circle_m) << v.game_object().name();
    EXPECT_GT(across, 0.6f * v.turning_circle_m) << "a circle, not a spin";
}

// Left alone in gear, a car slows as one does: engine braking and the tyres' rolling take
// 45 km/h down to about 25-30 in five seconds, and it still rolls.
TEST_P(EachCar, WithNoPedalHeldItSlowsFromFortyFiveToAboutTwentyFiveOrThirtyInFiveSeconds) {
    v.drive_by(kFullThrottle);
    // The five seconds only mean something from 45 km/h, so a car that never gets there ends the
    // test.
    ASSERT_GT(road.until([&] { return v.speed_kmh() >= 45.0f; }, 20.0f), 0.0f);
    v.drive_by(kCoast);
    road.w.run_frames(5 * kFps);
    EXPECT_GE(v.speed_kmh(), 24.0f) << v.game_object().name();
    EXPECT_LE(v.speed_kmh(), 31.0f) << v.game_object().name();
}

// Cornering within the tyres' grip is ordinary driving: a tyre may scrub for a moment as
// the turn begins, but the car holds the line, and lays no trail, so pays no bonus.
// Held past its grip, the car slides, and that is one trail.
TEST_P(EachCar, ATurnWithinItsGripLaysNoTrailAndASlideLaysOne) {
    struct Turn {
        float kmh, steer;
        int trails;
    };
    // The 45 km/h rows differ only in steering: 0.5 stays within the grip and 1.0 goes beyond it.
    for (const Turn turn : {Turn{30.0f, 0.5f, 0}, Turn{30.0f, 0.7f, 0}, Turn{45.0f, 0.3f, 0}, Turn{45.0f, 0.5f, 0},
                            Turn{45.0f, 1.0f, 1}}) {
        SCOPED_TRACE(testing::Message() << turn.kmh << " km/h, steering " << turn.steer);
        // A world for each turn, so that no skid or speed carries over from the one before.
        Road fresh;
        VehicleController& c = fresh.car(GetParam());
        int trails = 0;
        VehicleKit::of(fresh.w.world()).set_new_skid_trail_hook([&] { ++trails; });
        for (int f = 0; f < 10 * kFps; ++f) {
            const float kmh = c.speed_kmh();  // held at the turn's speed
            // Throttle falls off as the speed nears the target: for 45 km/h it is full at 40, 0.6
            // at 43 and nothing at 45. A light brake comes in only above 48, so the two are never
            // on together. The wheel stays straight for the first six seconds, while the car gets
            // up to speed, and is turned for the last four.
            c.drive_by({std::clamp((turn.kmh - kmh) * 0.3f, 0.0f, 1.0f), kmh > turn.kmh + 3.0f ? 0.3f : 0.0f,
                        f > 6 * kFps ? turn.steer : 0.0f, false});
            fresh.w.run_frames(1);
        }
        EXPECT_EQ(trails, turn.trails) << c.game_object().name();
    }
}

// The end of the range is not included: these are the catalogue's vehicles 0 to 4.
INSTANTIATE_TEST_SUITE_P(Catalogue, EachCar, ::testing::Range<std::size_t>(0, 5));

// Inherits Road so that tests can call car(), until() and w directly.
class Driving : public ::testing::Test, public Road {};

TEST_F(Driving, TheWheelsStandOnTheGroundAndRollTheWayTheCarGoes) {
    VehicleController& v = car(0);
    // The ground's top is at y = 0, so a wheel's centre should be one radius above it, to within 2
    // cm.
    for (const auto& wheel : v.wheels())
        EXPECT_NEAR(wheel->game_object().world_position().y - wheel->radius, 0.0f, 0.02f)
            << wheel->game_object().name();
    // The top of a wheel rolling forwards moves forwards (-z, the car's front), faster than the car.
    for (const DriveInputs inputs : {kFullThrottle, DriveInputs{0.0f, 1.0f, 0.0f, false}}) {
        v.drive_by(inputs);
        w.run_frames(kFps);
        // Taken from the actual motion, since the car may still be rolling forwards while it
        // brakes.
        const float ahead = v.forward_speed_kmh() > 0.0f ? 1.0f : -1.0f;
        for (const auto& wheel : v.wheels()) {
            const auto top = [&] { return wheel->game_object().transform().rotation * glm::vec3(0.0f, 1.0f, 0.0f); };
            const glm::vec3 before = top();
            w.run_frames(1);
            EXPECT_LT(ahead * (top().z - before.z), 0.0f)
                << wheel->game_object().name() << (ahead > 0 ? " on" : " back");
        }
    }
}

TEST_F(Driving, AHandbrakeTurnLaysOneTrailAndCallsTheHookOnceASecondSkidOnceMore) {
    VehicleController& v = car(1);
    int hooks = 0;
    VehicleKit::of(w.world()).set_new_skid_trail_hook([&] { ++hooks; });
    v.drive_by(kFullThrottle);
    until([&] { return v.speed_kmh() >= 60.0f; }, 20.0f);
    EXPECT_EQ(hooks, 0) << "a straight run at full throttle does not skid";
    // Read after the straight run, so that only marks from the handbrake turn are counted.
    const auto before = VehicleKit::of(w.world()).skid_marks().laid();
    v.drive_by({0.0f, 0.0f, 1.0f, true});
    w.run_frames(2 * kFps);
    v.drive_by(kCoast);
    // Time for the first slide to end, or the next one could count as the same trail.
    w.run_frames(2 * kFps);
    EXPECT_GT(VehicleKit::of(w.world()).skid_marks().laid(), before + 10) << "a trail of marks";
    // Many marks make up one trail, and the hook is called for the trail, not for each mark.
    EXPECT_EQ(hooks, 1);

    v.drive_by(kFullThrottle);
    until([&] { return v.speed_kmh() >= 60.0f; }, 20.0f);
    v.drive_by({0.0f, 0.0f, -1.0f, true});
    w.run_frames(2 * kFps);
    EXPECT_EQ(hooks, 2);
}

TEST_F(Driving, AVehicleThatCannotBeControlledOrHasNoEngineDoesNotMove) {
    // Each pair lacks just one of the two conditions, which shows that either alone is enough to
    // hold the car.
    for (const auto& [control, engine] :
         {std::pair{Control::Locked, EngineState::Running}, std::pair{Control::Controllable, EngineState::Off}}) {
        TestWorld fresh{flat_ground()};
        // The types were already registered when the fixture built its own Road.
        fresh.world().load_scene("flat");
        VehicleController& v = VehicleKit::of(fresh.world())
                                   .spawn(fresh.world(), 0, {0.0f, 0.1f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                          Registration::PlayerVehicle, control, engine);
        fresh.run_frames(kFps);
        const glm::vec3 parked = Road::at(v);
        // Asks for throttle in three ways at once, by key, touch control and drive_by, so that no
        // route gets past the lock or the dead engine.
        fresh.world().input().press_key(engine::Key::Up);
        fresh.object("Accelerate").get_component<vehiclekit::TouchControl>()->set_held(true);
        v.drive_by(kFullThrottle);
        fresh.run_frames(3 * kFps);
        EXPECT_LT(glm::distance(parked, Road::at(v)), 0.02f);
        // Distinguishes what reaches the car from what was asked of it: the request was full
        // throttle.
        EXPECT_FLOAT_EQ(v.applied_inputs().throttle, 0.0f);
    }
}

TEST_F(Driving, ThePlayersControlsSteerAsTheMobileControllerTypeSays) {
    VehicleKit& kit = VehicleKit::of(w.world());
    engine::Input& input = w.world().input();
    auto& accelerate = *w.object("Accelerate").get_component<vehiclekit::TouchControl>();
    auto& left = *w.object("Left").get_component<vehiclekit::TouchControl>();
    auto inputs = [&] {
        w.run_frames(1);  // the device's state is seen from the next frame
        return kit.player_inputs(w.world());
    };
    EXPECT_FLOAT_EQ(inputs().throttle, 0.0f);
    accelerate.set_held(true);
    left.set_held(true);
    EXPECT_FLOAT_EQ(inputs().throttle, 1.0f);
    EXPECT_FLOAT_EQ(inputs().steer, -1.0f);
    w.object("Left").set_active(false);
    EXPECT_FLOAT_EQ(inputs().steer, 0.0f) << "a hidden control lets go";
    w.object("Left").set_active(true);
    // Hiding a control drops its hold for good; showing it again does not bring the hold back.
    EXPECT_FALSE(left.held());

    input.press_key(engine::Key::D);
    input.press_key(engine::Key::Space);
    input.press_key(engine::Key::S);
    DriveInputs keys = inputs();
    EXPECT_FLOAT_EQ(keys.steer, 1.0f);
    EXPECT_TRUE(keys.handbrake);
    EXPECT_FLOAT_EQ(keys.brake, 1.0f);
    // Released so that the steering read below comes from the tilt alone.
    input.release_key(engine::Key::D);

    input.set_tilt({-0.25f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(inputs().steer, 0.0f) << "touch steering ignores the tilt";
    kit.set_mobile_controller(vehiclekit::MobileController::Tilt);
    EXPECT_FLOAT_EQ(inputs().steer, -0.5f) << "a quarter g: half lock";
    input.set_tilt({2.0f, 0.0f, 0.0f});
    // At -0.25 g giving -0.5, 2 g would come to 4, but steering stops at full lock.
    EXPECT_FLOAT_EQ(inputs().steer, 1.0f);
}

TEST_F(Driving, ATriggerOnTheRoadIsEnteredOncePerPassWithTheWheelsStillOnTheGround) {
    VehicleController& v = car(0);
    const auto enters = [] {
        // Counts over the whole journal, so the return pass is expected to raise the total to 2,
        // not start again from 1.
        return std::count(engine_test::journal().begin(), engine_test::journal().end(), "Gate.enter Compact");
    };
    v.drive_by({0.4f, 0.0f, 0.0f, false});
    // Starts above any height the car drives at, so that the first sample replaces it.
    float lowest = 1.0f;
    until(
        [&] {
            lowest = std::min(lowest, Road::at(v).y);
            return Road::at(v).z < -60.0f;
        },
        30.0f);
    EXPECT_EQ(enters(), 1);
    EXPECT_GT(lowest, -0.15f) << "the wheels ran over the gate, not through it";
    v.drive_by(kFullBrake);  // stops, then reverses back through
    until([&] { return Road::at(v).z > -20.0f; }, 40.0f);
    EXPECT_EQ(enters(), 2);
}

TEST_F(Driving, TwoRunsOfTheSameDrivingEndInTheSamePlace) {
    auto drive = [] {
        // Each run builds its own world, so nothing but the script is shared between them.
        Road road;
        VehicleController& v = road.car(3);
        const DriveInputs script[] = {
            kFullThrottle, {1.0f, 0.0f, 0.6f, false}, {0.0f, 0.0f, -1.0f, true}, kFullBrake, {0.5f, 0.0f, 0.3f, false}};
        for (const DriveInputs& inputs : script) {
            v.drive_by(inputs);
            road.w.run_frames(2 * kFps);
        }
        return std::pair{Road::at(v), v.game_object().world_rotation()};
    };
    const auto first = drive(), second = drive();
    // Compared exactly, with no tolerance: the slightest dependence on real time or on leftover
    // state would show.
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    // Two cars that never moved would also end in the same place.
    EXPECT_GT(glm::length(first.first), 20.0f) << "it went somewhere";
}

TEST_F(Driving, SwitchingOffATriggerElsewhereLeavesTheCarDrivingAsItWas) {
    auto drive = [](bool switch_gate_off) {
        Road road;
        VehicleController& v = road.car(1);
        v.drive_by({1.0f, 0.0f, 0.5f, false});
        road.w.run_frames(kFps);
        // The gate is still well ahead of the car here, so switching it off should change nothing
        // in the drive.
        if (switch_gate_off) road.w.object("Gate").get_component<engine::BoxCollider>()->set_enabled(false);
        road.w.run_frames(kFps / 2);
        // A wheel's own rotation carries its spin, so a wheel that was reset would show even if
        // the body had hardly moved yet.
        return std::tuple{Road::at(v), v.game_object().world_rotation(),
                          v.wheels().front()->game_object().transform().rotation};
    };
    EXPECT_EQ(drive(false), drive(true)) << "the wheels keep their spin and springs";
}

TEST_F(Driving, AWheelDestroyedWhileTheCarDrivesIsLetGoAndTheCarGoesOn) {
    Road road;
    VehicleController& v = road.car(1);
    v.drive_by({1.0f, 0.0f, 0.0f, false});
    road.w.run_frames(kFps / 2);
    ASSERT_EQ(v.wheels().size(), 4u);
    engine::GameObject& lost = v.wheels().back()->game_object();
    // From here LOST must not be used: the object goes at the end of the next frame.
    road.w.world().destroy(lost);
    road.w.run_frames(kFps);  // its memory went at the end of the first of these frames
    EXPECT_EQ(v.wheels().size(), 3u);
    for (const auto& wheel : v.wheels()) EXPECT_TRUE(wheel) << "only live wheels are kept";
    // The text after << is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(road.w.errors().empty()) << road.w.errors().front();
}

}  // namespace
