// Each session is a new game: what the last one left in class-wide fields is gone.
#include "app/session.h"

#include <gtest/gtest.h>

#include "frontend/scene_names.h"
#include "gameplay/random_mission.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_kit.h"
#include "support/memory_files.h"

namespace {

TEST(Session, StartsEveryGameWithTheClassWideFieldsAsTheProgramStartedThem) {
    app::SessionOptions options;
    options.assets = app::default_assets();
    options.echo_log = false;
    {
        app::Session earlier(options);
        randomMission::missionNo = 3;
        randomMission::chkPointNo = 4;
        randomMission::isCompleted = true;
    }
    app::Session next(options);
    EXPECT_EQ(randomMission::missionNo, 0);
    EXPECT_EQ(randomMission::chkPointNo, 0);
    EXPECT_FALSE(randomMission::isCompleted);
}

// As on a phone, where the assets are packed in the APK: no loader looks on the disk,
// and the game plays from its splash to a drive on them.
TEST(Session, PlaysOnAssetsThatAreNoFiles) {
    auto packed = std::make_shared<engine_test::MemoryFiles>();
    const std::filesystem::path root = "packed-assets-not-on-disk";
    ASSERT_FALSE(std::filesystem::exists(root));
    packed->add_copy_of(app::default_assets(), root);
    app::SessionOptions options;
    options.assets = root;
    options.echo_log = false;
    options.files = packed;
    app::Session session(options);
    session.start();
    engine::World& world = session.world();
    for (int i = 0; i < 600 && world.active_scene().name() != scenes::garage; ++i) world.run_frame();
    ASSERT_EQ(world.active_scene().name(), scenes::garage);
    world.load_scene(std::string(scenes::gameplay));
    world.run_frame();
    EXPECT_NE(vehiclekit::VehicleKit::of(world).player_vehicle().get(), nullptr);
    for (const char* file : {"settings.json", "materials.json", "vehicles.json", "scenes/garage.json"})
        EXPECT_GE(packed->reads(root / file), 1) << file;
}

}  // namespace
