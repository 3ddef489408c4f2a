// What the HUD tells the driver about the car itself: "R" while reversing, how to get
// out when the throttle pushes against a wall, and a thump and a shake for a hit.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "../platform/vehiclekit/shipped_vehicles.h"
#include "app/game_types.h"
#include "gameplay/hud_feedback.h"
#include "platform/engine/audio.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_kit.h"

namespace {

using engine_test::TestWorld;

constexpr int kFps = 60;

// A wall 12 m ahead of the spawn, a traffic car that crosses the road 30 m behind it,
// and the HUD's labels and sounds.
engine_test::Files street() {
    engine_test::Files files = vehiclekit_test::shipped_vehicles();
    // The ground's top lies at y = 0. The wall stands across the negative z direction, the way an
    // unrotated car faces, and the traffic runs along x at z = 30, out of the way of the wall
    // test. HudFeedback is given the parents "Traffic" and "Pickups", not single cars or pickups.
    files.insert({"scenes/street.json", R"({"scene": "street", "objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [200, 1, 200]}}]},
        {"name": "Wall", "position": [0, 2, -14], "components": [
            {"type": "BoxCollider", "fields": {"size": [20, 4, 1]}}]},
        {"name": "Camera", "position": [0, 3, 8]},
        {"name": "Roads", "components": [{"type": "RoadNetwork", "fields": {
            "waypoints": [[-40, 0, 30], [40, 0, 30]], "links": [[0, 1]]}}]},
        {"name": "Traffic", "children": [
          {"name": "Car", "components": [
            {"type": "Rigidbody", "fields": {"isKinematic": true}},
            {"type": "BoxCollider", "fields": {"center": [0, 0.7, 0], "size": [1.8, 1.4, 4.2]}},
            {"type": "TrafficCar", "fields": {"network": "Roads", "route": [0, 1], "speed_kmh": 30}}]}]},
        {"name": "Pickups"},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Flash", "components": [{"type": "Image", "enabled": false}]},
          {"name": "Speed", "components": [{"type": "Text"}]},
          {"name": "Stuck", "active": false, "components": [{"type": "Text"}]},
          {"name": "Popup", "active": false, "components": [{"type": "Text"}]}]},
        {"name": "Sounds", "children": [
          {"name": "Chime", "components": [{"type": "AudioSource"}]},
          {"name": "Pickup", "components": [{"type": "AudioSource"}]},
          {"name": "Thump", "components": [{"type": "AudioSource"}]}]},
        {"name": "Hud", "components": [
          {"type": "Speedometer", "fields": {"label": "Canvas/Speed"}},
          {"type": "StuckHint", "fields": {"hint": "Canvas/Stuck"}},
          {"type": "HudFeedback", "fields": {
            "flash": "Canvas/Flash", "chime": "Sounds/Chime", "pickups": "Pickups", "pickupPopup": "Canvas/Popup",
            "pickupSound": "Sounds/Pickup", "traffic": "Traffic", "thump": "Sounds/Thump", "shaken": "Camera"}}]}]})"});
    return files;
}

class DrivingFeedback : public ::testing::Test {
protected:
    DrivingFeedback() {
        // The world member is built before this body runs, but the component types are needed only
        // when the scene is read, so registering them here, ahead of load_scene, is early enough.
        app::register_game_types();
        w.world().load_scene("street");
    }
    vehiclekit::VehicleController& spawn(glm::vec3 at) {
        // glm's quaternion constructor takes w first, so (1, 0, 0, 0) is no rotation.
        return vehiclekit::VehicleKit::of(w.world()).spawn(
            w.world(), 0, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), vehiclekit::Registration::PlayerVehicle,
            vehiclekit::Control::Controllable, vehiclekit::EngineState::Running);
    }
    void seconds(double s) { w.run_frames(static_cast<int>(s * kFps + 0.5)); }
    std::string speedometer() { return w.object("Canvas/Speed").get_component<engine::Text>()->text; }
    bool stuck_hint() { return w.object("Canvas/Stuck").active_self(); }
    std::int32_t thumps() { return w.object("Sounds/Thump").get_component<engine::AudioSource>()->play_count(); }

    TestWorld w{street()};
};

TEST_F(DrivingFeedback, ThrottleAgainstAWallShowsHowToReverseAndTheSpeedometerSaysR) {
    vehiclekit::VehicleController& car = spawn({0.0f, 0.1f, 0.0f});
    // The input stays in force until the next drive_by, so the throttle is held through both
    // waits. Fields left out of the braces take their defaults.
    car.drive_by({.throttle = 1.0f});
    seconds(3.0);
    EXPECT_FALSE(stuck_hint()) << "driving up to the wall";
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test; npos means the text has no leading R.
    EXPECT_EQ(speedometer().rfind("R", 0), std::string::npos) << speedometer();
    seconds(3.0);
    // The hint check means something only if the car really stands still, so the test stops here
    // if it doesn't.
    ASSERT_LT(std::abs(car.forward_speed_kmh()), 2.0f) << "against the wall";
    EXPECT_TRUE(stuck_hint());

    // This replaces the throttle. Held on a standing car, the brake drives it backwards, which the
    // negative forward speed below confirms.
    car.drive_by({.brake = 1.0f});
    seconds(3.0);
    ASSERT_LT(car.forward_speed_kmh(), -5.0f);
    EXPECT_EQ(speedometer().rfind("R  ", 0), 0u) << speedometer();
    EXPECT_FALSE(stuck_hint()) << "the car moves again";
}

TEST_F(DrivingFeedback, ATrafficCarThatHitsTheCarThumpsOnceAndShakesTheView) {
    const glm::vec3 camera = w.object("Camera").world_position();
    // No input is given, so the hit comes from the traffic car's movement alone.
    spawn({0.0f, 0.1f, 30.0f});  // parked across the traffic's road
    // From the route's first point to the parked car is 40 m, about 4.8 s at 30 km/h, so the limit
    // of 600 frames leaves room. The loop ends at the first thump, and until then the camera must
    // not have moved at all.
    for (int frame = 0; frame < 10 * kFps && thumps() == 0; ++frame) {
        EXPECT_EQ(w.object("Camera").world_position(), camera) << "still before the hit";
        w.run_frames(1);
    }
    // Fails both when the limit ran out without a hit and when one frame played the sound twice.
    ASSERT_EQ(thumps(), 1);
    // Looks six frames into the shake, when the view must be more than 1 cm from where it stood.
    seconds(0.1);
    EXPECT_GT(glm::distance(w.object("Camera").world_position(), camera), 0.01f);
    seconds(1.0);
    EXPECT_EQ(thumps(), 1) << "one hit, one thump";
}

}  // namespace
