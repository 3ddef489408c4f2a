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

struct Outcome {
    int status;
    std::string out, err;
};

// A copy of the shipped assets with a scene "kit" of our own: a road and the player's car on it.
class Driving : public ::testing::Test {
protected:
    Driving() {
        assets = folder.copy_assets("assets");
        folder.write("assets/scenes/kit.json", R"({"scene": "kit", "objects": [
            {"name": "Ground", "position": [0, -0.5, 0], "components": [
                {"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]},
            {"name": "Car", "prefab": "vehicles/compact", "overrides": {
                ":VehicleController.player_on_enable": true, ":VehicleController.can_control": true}},
            {"name": "Camera", "components": [{"type": "KitCamera", "fields": {"player_vehicle": "Car"}}]}]})");
    }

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
    const Outcome o = run(R"(load kit
frames 1
expect same VehicleKit.player_vehicle VehicleController
expect same KitCamera.player_vehicle VehicleController
expect value VehicleKit.player_vehicle.can_control 1
expect value VehicleKit.player_vehicle.engine_running 0
expect value VehicleKit.mobile_controller 0
expect empty VehicleKit.active_player_vehicle
)");
    EXPECT_EQ(o.status, 0) << o.err;
}

TEST_F(Driving, RefusesWhatTheKitDoesNotHave) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"expect value VehicleKit.nothing 1", R"(VehicleKit has no field "nothing")"},
        {"expect value VehicleKit 1", "VehicleKit is read by its fields: VehicleKit.FIELD"},
        {"expect value VehicleKit.player_vehicle.speed 1", R"(VehicleController has no field "speed")"},
        {"call VehicleKit.StartEngine", "VehicleKit is read by its fields: VehicleKit.FIELD"},
    };
    for (const Case& c : cases) {
        const Outcome o = run(std::string(c.line) + "\n");
        EXPECT_EQ(o.status, 2) << c.line;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    }
}

}  // namespace
