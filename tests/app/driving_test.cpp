// The vehicle kit in `boulevard run`: its REFs and the driving commands.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/scenario/runner.h"
#include "app/session.h"
#include "app_files.h"

namespace {

using app_test::Folder;

// The status is 0 when the script holds, 1 when a step fails as it runs and 2 when a line is
// refused.
struct Outcome {
    int status;
    std::string out, err;
};

// A copy of the shipped assets with a scene "kit" of our own: a road and the player's car on it.
class Driving : public ::testing::Test {
protected:
    // The building fills x from -15 to 15 and z from -55 to -25, between the car at the origin and
    // the gate at z -65, so a straight drive is blocked. The road passes it on either side at x
    // -25 and 25. Scripts call the gate BoxCollider#3 and the crate BoxCollider#4, so keep those
    // numbers in step when changing the colliders here.
    Driving() {
        assets = folder.copy_assets("assets");
        folder.write("assets/scenes/kit.json", R"({"scene": "kit", "objects": [
            {"name": "Ground", "position": [0, -0.5, 0], "components": [
                {"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]},
            {"name": "Car", "prefab": "vehicles/compact", "overrides": {
                ":VehicleController.player_on_enable": true, ":VehicleController.can_control": true,
                ":VehicleController.engine_running": true}},
            {"name": "Camera", "components": [{"type": "KitCamera", "fields": {"player_vehicle": "Car"}}]},
            {"name": "Building", "position": [0, 5, -40], "components": [
                {"type": "BoxCollider", "fields": {"size": [30, 10, 30]}}]},
            {"name": "Roads", "components": [{"type": "RoadNetwork", "fields": {
                "waypoints": [[0, 0, 0], [-25, 0, -15], [-25, 0, -65], [25, 0, -65], [25, 0, -15]],
                "links": [[0, 1], [1, 2], [2, 3], [3, 4], [4, 0]]}}]},
            {"name": "Gate", "position": [0, 1, -65], "components": [
                {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 6]}}]},
            {"name": "Accelerate", "components": [{"type": "Canvas"}, {"type": "UiRect"}, {"type": "TouchControl"}]},
            {"name": "Hidden", "active": false, "components": [{"type": "TouchControl"}]},
            {"name": "Crate", "active": false, "position": [0, 3, -65], "components": [
                {"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"mass": 20}}]}]})");
    }

    // Does not load the kit scene itself: some cases need a script that runs before any scene is
    // there.
    Outcome run(const std::string& text) {
        scenario::RunOptions options;
        options.assets = assets;
        options.quiet = true;
        const std::string script = folder.write("drive.scn", text).string();
        std::ostringstream out, err;
        const int status = scenario::run_scripts(options, {script}, out, err);
        return {status, out.str(), err.str()};
    }

    Folder folder;
    std::filesystem::path assets;
};

TEST_F(Driving, TheKitsStateIsReadableByItsFields) {
    // The one frame comes before the checks so that the car and the camera have started. A
    // registered player vehicle does not imply an active one: the last line expects that field to
    // be empty.
    const Outcome o = run(R"(load kit
frames 1
expect same VehicleKit.player_vehicle VehicleController
expect same KitCamera.player_vehicle VehicleController
expect value VehicleKit.player_vehicle.can_control 1
expect value VehicleKit.player_vehicle.engine_running 1
expect value VehicleKit.mobile_controller 0
expect empty VehicleKit.active_player_vehicle
)");
    EXPECT_EQ(o.status, 0) << o.err;
}

// The car starts at the road's first waypoint; the gate is behind the building.
TEST_F(Driving, DriveTakesThePlayersCarRoundTheBlockIntoTheTarget) {
    // The last number of drive is its time limit in seconds. The throttle must be back at 0
    // afterwards, so the command lets go of the car once it has arrived.
    const Outcome o = run(R"(load kit
frames 30
drive BoxCollider#3 40
expect near VehicleKit.player_vehicle BoxCollider#3 6
expect value VehicleKit.player_vehicle.throttle_input 0
)");
    EXPECT_EQ(o.status, 0) << o.err;
}

TEST_F(Driving, DriveFailsNamingHowFarItGot) {
    struct Case {
        std::string lines;
        std::string message;
    };
    // The second and third cases differ only in how the target is named: a numbered object is
    // reported by itself, a bare class as having no fitting object. The fourth loads no scene, so
    // there is no player's vehicle. The last switches the gate off, which makes its trigger count
    // as not enabled.
    const Case cases[] = {
        {"load kit\ndrive BoxCollider#3 2\n", "drive to BoxCollider#3: 2 s passed; the vehicle is "},
        {"load kit\ndrive KitCamera#0\n", "KitCamera#0 has no enabled trigger to drive into"},
        {"load kit\ndrive KitCamera\n", "no KitCamera with an enabled trigger is shown"},
        {"drive BoxCollider\n", "drive to BoxCollider: no vehicle is registered as the player's"},
        {"load kit\nset active BoxCollider#3 false\ndrive BoxCollider#3\n", "BoxCollider#3 has no enabled trigger"},
    };
    for (const Case& c : cases) {
        const Outcome o = run(c.lines);
        EXPECT_EQ(o.status, 1) << c.lines;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    }
}

// A crate falls through the gate while the car is still far from it.
TEST_F(Driving, DriveHoldsWhenThePlayersCarEntersTheTargetNotWhenAnyBodyDoes) {
    // The crate starts above the gate, whose top is at y 2, and drops into it once it is active.
    // By road the gate is about 29 + 50 + 25 = 104 units from the car, too far for 2 seconds, so
    // running out of time shows that the crate's entry did not end the drive.
    const Outcome o = run(R"(load kit
set active BoxCollider#4 true
drive BoxCollider#3 2
)");
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_NE(o.err.find("drive to BoxCollider#3: 2 s passed"), std::string::npos) << o.err;
}

TEST_F(Driving, KeysTouchControlsAndTiltReachTheCar) {
    // Key lines name the key first and its state second, so "key up down" presses the up arrow.
    // The speeds are ranges, because only the effect of each input matters here. Hold and release
    // reach the control with the next frame, which is why held keeps its old value straight after
    // each command. The count is 1 because the control on the inactive object is left out.
    const Outcome o = run(R"(load kit
frames 30
expect speed VehicleController 0 0.5
key up down
wait 2
expect speed VehicleController 10 60
key up up
key space down
key down down
wait 4
expect speed VehicleController 0 8
key down up
key space up
hold Accelerate
expect value TouchControl.held 0
tilt 0.5 0
frames 2
expect value TouchControl.held 1
release Accelerate
expect value TouchControl.held 1
frames 1
expect value TouchControl.held 0
expect count TouchControl 1
)");
    EXPECT_EQ(o.status, 0) << o.err;
    // Holding a control that is not shown is a failure while running, status 1, and not a refused
    // line.
    const Outcome hidden = run("load kit\nhold Hidden\n");
    EXPECT_EQ(hidden.status, 1);
    EXPECT_NE(hidden.err.find("\"Hidden\" is not shown, so it cannot be held"), std::string::npos) << hidden.err;
}

TEST_F(Driving, RefusesWhatTheKitDoesNotHave) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Having a command for something does not make it a field: speed is read with "expect speed"
    // and is refused as a field of the vehicle.
    const Case cases[] = {
        {"expect value VehicleKit.nothing 1", R"(VehicleKit has no field "nothing")"},
        {"expect value VehicleKit 1", "VehicleKit is read by its fields: VehicleKit.FIELD"},
        {"expect value VehicleKit.player_vehicle.speed 1", R"(VehicleController has no field "speed")"},
        {"call VehicleKit.StartEngine", "VehicleKit is read by its fields: VehicleKit.FIELD"},
        {"key f down", "unknown key \"f\""},
        {"tilt 0.5", "missing Y"},
        {"expect count TouchControl#1 1", "expect count takes a class"},
    };
    // No scene is loaded, so status 2 has to come from the line itself and not from the state of
    // the game.
    for (const Case& c : cases) {
        const Outcome o = run(std::string(c.line) + "\n");
        EXPECT_EQ(o.status, 2) << c.line;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    }
}

}  // namespace
