// A city block on simulated time: the autopilot drives round it, traffic loops it.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <ostream>

#include "app/game_types.h"
#include "platform/vehiclekit/autopilot.h"
#include "platform/vehiclekit/road_network.h"
#include "platform/vehiclekit/traffic_car.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_kit.h"
#include "shipped_vehicles.h"

namespace {

using engine_test::Files;
using engine_test::TestWorld;
using vehiclekit::VehicleController;
using vehiclekit::VehicleKit;

// Drives an autopilot and a looping traffic car round a square block, one simulated frame at a
// time, and checks where they get to. The fixture gives each test a fresh world built from one
// JSON scene; the test then spawns a car, or alters the scene, before it runs frames. Positions
// are read between frames, so an expected distance is speed times frames over 60. The collision
// tests put an obstacle on the traffic car's first leg, along x = 25 from z = 25 towards z = -25.
constexpr int kFps = 60;

// A 30 m building in the middle, roads round it through four corners 25 m out, a gate
// at the far corner, and a traffic car looping the block at 36 km/h.
Files city_block() {
    Files files = vehiclekit_test::shipped_vehicles();
    // Waypoints are numbered by their place in the list, so in x and z 0 is (-25, 25), 1 is (-25,
    // -25), 2 is (25, -25) and 3 is (25, 25). The traffic route 3, 2, 1, 0 takes the links
    // backwards and the autopilot takes them forwards, so a link serves both ways.
    files.insert({"scenes/block.json", R"({"scene": "block", "objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [200, 1, 200]}}]},
        {"name": "Building", "position": [0, 5, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [30, 10, 30]}}]},
        {"name": "Roads", "components": [{"type": "RoadNetwork", "fields": {
            "waypoints": [[-25, 0, 25], [-25, 0, -25], [25, 0, -25], [25, 0, 25]],
            "links": [[0, 1], [1, 2], [2, 3], [3, 0]]}}]},
        {"name": "Gate", "position": [25, 1, -25], "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [6, 2, 6]}}]},
        {"name": "Traffic", "components": [
            {"type": "Rigidbody", "fields": {"isKinematic": true}},
            {"type": "BoxCollider", "fields": {"center": [0, 0.7, 0], "size": [1.8, 1.4, 4.2]}},
            {"type": "TrafficCar", "fields": {"network": "Roads", "route": [3, 2, 1, 0], "speed_kmh": 36,
                                              "pause_seconds": 1.5}}]}]})"});
    return files;
}

class CityBlock : public ::testing::Test {
protected:
    CityBlock() {
        // The types must be registered before a scene that names them is loaded.
        app::register_game_types();
        w.world().load_scene("block");
    }
    vehiclekit::TrafficCar& traffic() { return *w.object("Traffic").get_component<vehiclekit::TrafficCar>(); }
    glm::vec3 at(const char* path) { return w.object(path).world_position(); }

    TestWorld w{city_block()};
};

TEST_F(CityBlock, TheAutopilotDrivesRoundTheBlockIntoTheGate) {
    w.object("Traffic").set_active(false);  // the road to itself
    // Stands on waypoint 0 and, unturned, faces -z: already along the first leg to waypoint 1.
    VehicleController& car = VehicleKit::of(w.world()).spawn(
        w.world(), 0, {-25.0f, 0.1f, 25.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), vehiclekit::Registration::PlayerVehicle,
        vehiclekit::Control::Controllable, vehiclekit::EngineState::Running);
    bool entered = false;
    w.world().physics().set_enter_watch([&](const engine::BoxCollider&, const engine::GameObject& other) {
        entered = entered || &other == &car.game_object();
    });
    {
        // The inner block ends the pilot's life before the throttle is checked, so that check sees
        // what the pilot leaves behind.
        vehiclekit::Autopilot pilot(w.world(), car, w.object("Gate"));
        ASSERT_TRUE(pilot.planned()) << pilot.problem();
        // The way from waypoint 0 over 1 to 2 is 100 m, so 40 s allows an average as low as 2.5
        // m/s.
        for (int f = 0; f < 40 * kFps && !entered; ++f) {
            pilot.steer();
            w.run_frames(1);
            const glm::vec3 p = car.game_object().world_position();
            ASSERT_FALSE(std::abs(p.x) < 15.0f && std::abs(p.z) < 15.0f) << "drove into the building";
        }
        EXPECT_TRUE(entered) << pilot.progress();
    }
    EXPECT_FLOAT_EQ(car.throttle_input, 0.0f) << "handed back with the throttle shut";
    // The watch refers to locals of this test, while the world belongs to the fixture and outlives
    // them.
    w.world().physics().set_enter_watch({});
}

TEST_F(CityBlock, NoRoadToTheTargetIsNamedAndNothingDrives) {
    auto& roads = *w.object("Roads").get_component<vehiclekit::RoadNetwork>();
    // Cuts the links 1-2 and 3-0, which leaves two separate roads. This has to come before the
    // pilot is built, or it could plan over the old links.
    roads.links = {{0, 1}, {2, 3}};
    VehicleController& car = VehicleKit::of(w.world()).spawn(
        w.world(), 0, {-25.0f, 0.1f, 25.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), vehiclekit::Registration::PlayerVehicle,
        vehiclekit::Control::Controllable, vehiclekit::EngineState::Running);
    vehiclekit::Autopilot pilot(w.world(), car, w.object("Gate"));
    EXPECT_FALSE(pilot.planned());
    EXPECT_EQ(pilot.problem(),
              "no road leads from waypoint 0 (nearest the vehicle) to waypoint 2 (nearest the target)");
}

TEST_F(CityBlock, ATrafficLoopComesBackToItsStartAfterOneLap) {
    w.run_frames(1);
    const glm::vec3 start = at("Traffic");
    // One frame at 10 m/s is 0.17 m, just inside the 0.2 m allowed.
    EXPECT_NEAR(glm::distance(start, glm::vec3(25.0f, 0.0f, 25.0f)), 0.0f, 0.2f) << "starts at route[start]";
    // 200 m of road at 10 m/s.
    w.run_frames(10 * kFps);
    EXPECT_EQ(traffic().laps(), 0) << "a frame short of the lap";
    w.run_frames(10 * kFps);
    EXPECT_EQ(traffic().laps(), 1);
    // By now 1201 frames have run, some 200.2 m: one lap and one frame, which is where START was
    // taken.
    EXPECT_NEAR(glm::distance(at("Traffic"), start), 0.0f, 0.5f);
    // Halfway along a leg it faces along the road: from waypoint 3 towards 2, -z.
    w.run_frames(static_cast<int>(2.5f * kFps));
    const glm::vec3 facing = w.object("Traffic").world_rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
    EXPECT_NEAR(facing.z, -1.0f, 1e-4f);
}

TEST_F(CityBlock, ATrafficCarThatIsHitStopsForAMomentThenGoesOn) {
    w.run_frames(2 * kFps);  // 20 m down its first leg, heading -z at x = 25
    VehicleController& car = VehicleKit::of(w.world()).spawn(
        w.world(), 3, {25.0f, 0.1f, -15.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), vehiclekit::Registration::PlayerVehicle,
        vehiclekit::Control::Locked, vehiclekit::EngineState::Off);
    // Seconds until the traffic car stops, or -1 if it never does. It has about 16 m of clear road
    // left, so it should take some 1.6 s.
    const float stopped_at = [&] {
        for (int f = 0; f < 5 * kFps; ++f) {
            w.run_frames(1);
            if (traffic().stopped()) return static_cast<float>(f) / kFps;
        }
        return -1.0f;
    }();
    ASSERT_GT(stopped_at, 0.0f) << "it ran into the parked car";
    const glm::vec3 held = at("Traffic");
    // The parked car is pushed clear; the traffic waits its moment, then drives on.
    car.game_object().transform().position = {60.0f, 0.1f, 60.0f};
    // One second is less than the 1.5 s pause, so it must not have moved at all; the next second
    // takes it past the pause.
    w.run_frames(kFps);
    EXPECT_EQ(at("Traffic"), held);
    w.run_frames(kFps);
    EXPECT_FALSE(traffic().stopped());
    EXPECT_GT(glm::distance(at("Traffic"), held), 2.0f);
}

}  // namespace

// A crate on the traffic car's first leg, and the player's car parked far from the road or
// beside the crate: traffic collides only near the player's car.
struct Parking {
    const char* name;
    glm::vec3 player_at;
    bool meets_the_crate;
};

// Found by gtest through the type's own namespace; without it a failing case would be shown as raw
// bytes.
void PrintTo(const Parking& p, std::ostream* out) { *out << p.name; }

// CityBlock is already a Test, so only the parameter interface is added; TestWithParam would bring
// in a second Test base.
class CrateOnTheRoad : public CityBlock, public ::testing::WithParamInterface<Parking> {};

TEST_P(CrateOnTheRoad, TrafficMeetsItOnlyNearThePlayersCar) {
    engine::GameObject& crate = w.world().create_object("Crate");
    crate.transform().position = {25.0f, 0.5f, -5.0f};
    crate.add_component<engine::BoxCollider>();
    crate.add_component<engine::Rigidbody>().mass = 50.0f;
    VehicleKit::of(w.world()).spawn(w.world(), 3, GetParam().player_at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                    vehiclekit::Registration::PlayerVehicle, vehiclekit::Control::Locked,
                                    vehiclekit::EngineState::Off);
    bool stopped = false;
    for (int f = 0; f < 4 * kFps; ++f) {  // 40 m: past the crate, 30 m down the road
        w.run_frames(1);
        // Remembered from any frame, because a stop ends by itself after the pause.
        stopped = stopped || traffic().stopped();
    }
    EXPECT_EQ(stopped, GetParam().meets_the_crate);
    EXPECT_EQ(glm::distance(at("Crate"), glm::vec3(25.0f, 0.5f, -5.0f)) > 0.5f, GetParam().meets_the_crate);
}

INSTANTIATE_TEST_SUITE_P(CityBlock, CrateOnTheRoad,
                         ::testing::Values(Parking{"far", {-90.0f, 0.1f, -90.0f}, false},
                                           Parking{"near", {35.0f, 0.1f, -5.0f}, true}));
