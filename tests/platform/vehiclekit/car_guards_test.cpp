// What keeps a car where a player expects it when nobody drives it well: the parking
// brake, the fall guard, and the chase camera behind it.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/game_types.h"
#include "platform/vehiclekit/kit_camera.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_kit.h"
#include "shipped_vehicles.h"
#include "support/test_world.h"

namespace {

using engine_test::TestWorld;
using vehiclekit::Control;
using vehiclekit::EngineState;
using vehiclekit::Registration;
using vehiclekit::VehicleController;
using vehiclekit::VehicleKit;

constexpr int kFps = 60;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// The shipped vehicles on a flat ground, a chase camera, and the objects of EXTRA.
engine_test::Files flat(const std::string& extra = "") {
    engine_test::Files files = vehiclekit_test::shipped_vehicles();
    files.insert({"scenes/flat.json", R"({"scene": "flat", "objects": [
                       {"name": "Ground", "position": [0, -0.5, 0], "components": [
                           {"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]},
                       {"name": "Camera", "components": [{"type": "Camera"},
                           {"type": "KitCamera", "fields": {"distance": 7, "height": 3, "smoothing": 4}}]})" +
                                          extra + "]}"});
    return files;
}

struct Parked {
    explicit Parked(const std::string& extra = "", glm::quat facing = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                    float height = 0.1f)
        : w(flat(extra)) {
        app::register_game_types();
        w.world().load_scene("flat");
        car = &VehicleKit::of(w.world()).spawn(w.world(), 1, {5.0f, height, 0.0f}, facing, Registration::PlayerVehicle,
                                               Control::Locked, EngineState::Off);
        w.run_frames(kFps);  // settles on its springs
    }
    glm::vec3 at() const { return car->game_object().world_position(); }
    glm::vec3 forward() const { return car->game_object().world_rotation() * glm::vec3(0.0f, 0.0f, -1.0f); }
    // Takes the ground away and runs frames until the car has fallen below the world and been
    // put back: the first frame it is above DEPTH again.
    void fall_out_of_the_world() {
        w.object("Ground").set_active(false);
        bool fell = false;
        for (int f = 0; f < 10 * kFps; ++f) {
            w.run_frames(1);
            fell = fell || at().y < -20.0f;
            if (fell && at().y > -5.0f) return;
        }
        ADD_FAILURE() << "never put back; at " << at().y;
    }

    TestWorld w;
    VehicleController* car = nullptr;
};

TEST(ParkingBrake, HoldsACarNobodyDrives) {
    Parked p;
    p.car->rigidbody().velocity = p.forward() * 8.0f;  // pushed at 29 km/h
    p.w.run_frames(3 * kFps);
    EXPECT_LT(p.car->speed_kmh(), 2.0f);
}

TEST(FallGuard, PutsACarBackWhereItLastStoodWithItsFallSpeedGone) {
    Parked p;
    const glm::vec3 stood = p.at();
    p.fall_out_of_the_world();
    EXPECT_NEAR(p.at().x, stood.x, 0.01f);
    EXPECT_NEAR(p.at().z, stood.z, 0.01f);
    EXPECT_NEAR(p.at().y, stood.y + 0.5f, 0.2f);
    EXPECT_LT(glm::length(p.car->rigidbody().velocity), 1.0f) << "falls afresh, not at the speed it left with";
}

TEST(FallGuard, WithRoadsPutsItOnTheNearestLinkFacingAlongIt) {
    // A road along x 10 m away; the car faces mostly +x, so it is put back facing +x.
    Parked p(R"(, {"name": "Roads", "components": [{"type": "RoadNetwork", "fields": {
                     "waypoints": [[-50, 0, -10], [50, 0, -10], [50, 0, 60]], "links": [[0, 1], [1, 2]]}}]})",
             glm::angleAxis(glm::radians(-80.0f), kUp));
    p.fall_out_of_the_world();
    EXPECT_NEAR(p.at().z, -10.0f, 0.05f);
    EXPECT_NEAR(p.at().x, 5.0f, 1.0f);
    EXPECT_GT(glm::dot(p.forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 0.999f);
}

TEST(Righting, ACarOnItsRoofOrSideForThreeSecondsIsPutBackOnItsWheelsWhereItLies) {
    const glm::vec3 ahead{0.0f, 0.0f, -1.0f};
    for (const float roll : {180.0f, 90.0f, -90.0f}) {
        SCOPED_TRACE(roll);
        // Facing +x (behind is -x), then rolled over onto its roof or a side.
        Parked p("", glm::angleAxis(glm::radians(-90.0f), kUp) * glm::angleAxis(glm::radians(roll), ahead), 1.5f);
        const glm::vec3 lay = p.at();
        const auto upright = [&] { return glm::dot(p.car->game_object().world_rotation() * kUp, kUp); };
        ASSERT_LT(upright(), 0.3f) << "it lies tipped over";
        p.w.run_frames(kFps * 3 / 2);  // 2.5 s tipped, the settling second included
        EXPECT_LT(upright(), 0.3f) << "not before 3 s";
        p.w.run_frames(kFps * 3);
        EXPECT_GT(upright(), 0.99f);
        EXPECT_NEAR(p.at().x, lay.x, 0.5f);
        EXPECT_NEAR(p.at().z, lay.z, 0.5f);
        EXPECT_GT(glm::dot(p.forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 0.99f) << "facing the way it faced";
        EXPECT_LT(p.car->speed_kmh(), 2.0f) << "standing on its wheels";
    }
}

TEST(ChaseCamera, SitsItsDistanceBehindAndItsHeightAboveTheCar) {
    Parked p("", glm::angleAxis(glm::radians(-90.0f), kUp));  // facing +x: behind is -x
    auto* camera = p.w.object("Camera").get_component<vehiclekit::KitCamera>();
    camera->player_vehicle = p.car;
    p.w.run_frames(2 * kFps);
    const glm::vec3 seat = p.w.object("Camera").world_position();
    EXPECT_NEAR(seat.x, p.at().x - 7.0f, 0.05f);
    EXPECT_NEAR(seat.y, p.at().y + 3.0f, 0.05f);
    EXPECT_NEAR(seat.z, p.at().z, 0.05f);
    const glm::vec3 looks = p.w.object("Camera").world_rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
    EXPECT_GT(glm::dot(looks, glm::normalize(p.at() - seat)), 0.98f) << "looking at the car";
}

}  // namespace
