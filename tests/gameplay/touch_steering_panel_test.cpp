// The on-screen driving controls follow the steering method chosen before the drive.
#include <gtest/gtest.h>

#include "app/game_types.h"
#include "platform/vehiclekit/vehicle_kit.h"
#include "support/test_world.h"

namespace {

TEST(TouchSteeringPanel, ShowsTheControlsForTouchSteeringOnlyWhateverTheSceneHad) {
    app::register_game_types();
    // The first and last rows start with the controls in the wrong state, so the panel must be
    // able to switch them both on and off; the middle row checks that a right state is kept.
    const struct {
        vehiclekit::MobileController steering;
        const char* controls_active_in_scene;
        bool shown;
    } cases[] = {
        {vehiclekit::MobileController::Touch, "false", true},
        {vehiclekit::MobileController::Touch, "true", true},
        {vehiclekit::MobileController::Tilt, "true", false},
    };
    for (const auto& c : cases) {
        engine_test::TestWorld test({{"scenes/level.json", std::string(R"({"scene": "level", "objects": [
            {"name": "Controls", "active": )") + c.controls_active_in_scene +
                                                               R"(},
            {"name": "Hud", "components": [{"type": "TouchSteeringPanel", "fields": {"controls": "Controls"}}]}]})"}});
        // The steering method is set before the load, and no frame runs afterwards, so the panel
        // must have applied it by the time load_scene returns.
        vehiclekit::VehicleKit::of(test.world()).set_mobile_controller(c.steering);
        test.world().load_scene("level");
        // The method is printed as a number, which identifies the failing row's steering.
        EXPECT_EQ(test.object("Controls").active_self(), c.shown) << static_cast<int>(c.steering);
    }
}

}  // namespace
