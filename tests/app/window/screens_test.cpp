// The main screens drawn off screen: what a player must see, at known places.
#include <gtest/gtest.h>

#include "frontend/scene_names.h"
#include "garage/customization.h"
#include "platform/engine/physics.h"
#include "platform/prefs/pref_store.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_kit.h"
#include "screen_test_support.h"

namespace window_test {
namespace {

const Rgb kBackdrop = rgb(0.06f, 0.07f, 0.1f);
const Rgb kButton = rgb(0.95f, 0.7f, 0.1f);
const Rgb kButtonText = rgb(0.08f, 0.08f, 0.1f);
const Rgb kWhite{255, 255, 255};

// Each screen is drawn, and must show the same, on both OpenGLs.
class Screens : public testing::TestWithParam<window::GlFlavour> {};

TEST_P(Screens, MainMenu) {
    ScreenGame game(GetParam());
    game.until_scene(std::string(scenes::garage));
    game.frames(2);
    const window::Picture shot = game.shot();
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    engine::World& world = game.world();

    EXPECT_TRUE(near(shot.at(20, 700), kBackdrop));
    // The title, in white letters on the backdrop.
    const Box title = place_of(world, "Canvas/MainMenu/Title");
    EXPECT_GT(share(shot, title, kWhite), 0.1);
    EXPECT_GT(share(shot, title, kBackdrop), 0.4);
    // The buttons down the left, each with its dark label.
    for (const char* button : {"Play", "Settings", "MoreGames", "Privacy", "RateUs", "Exit"}) {
        SCOPED_TRACE(button);
        const Box b = place_of(world, std::string("Canvas/MainMenu/") + button);
        EXPECT_TRUE(near(shot.at(b.x + 15, b.y + b.height / 2), kButton));
        EXPECT_GT(share(shot, b, kButtonText), 0.02);
        EXPECT_GT(share(shot, b, kButton), 0.5);
    }
    // The cash balance of a new player, in gold.
    EXPECT_GT(share(shot, place_of(world, "Canvas/Wallet/Cash"), kButton), 0.01);
}

// The second vehicle of the carousel is locked: the lock panel with its price shows
// over the vehicle itself.
TEST_P(Screens, GarageWithALockedVehicleAndItsPrice) {
    ScreenGame game(GetParam());
    game.until_scene(std::string(scenes::garage));
    game.frames(2);
    game.click("Canvas/MainMenu/Play");
    game.click("Canvas/CarSelection/Next");
    game.frames(30);
    const window::Picture shot = game.shot();
    engine::World& world = game.world();

    const Box locked = place_of(world, "Canvas/CarSelection/LockPanel/Locked");
    EXPECT_GT(share(shot, locked, kWhite), 0.05);
    const Box price = place_of(world, "Canvas/CarSelection/LockPanel/Price1");
    EXPECT_GT(share(shot, price, kButton), 0.05);
    for (const char* button : {"Buy", "WatchAd"}) {
        SCOPED_TRACE(button);
        EXPECT_GT(share(shot, place_of(world, std::string("Canvas/CarSelection/LockPanel/") + button), kButtonText),
                  0.02);
    }
    // Above the panel, the vehicle: neither sky nor ground where its body is.
    const glm::ivec2 body = on_screen(world, Customization::instance->rend->game_object().world_position());
    ASSERT_TRUE(body.x > 0 && body.x < 1280 && body.y > 0 && body.y < 720);
    EXPECT_LT(share(shot, body.x - 20, body.y - 10, 40, 20, rgb(0.55f, 0.74f, 0.92f)), 0.2);
}

// Red paint bought earlier for the first vehicle: its swatch paints the body at once.
TEST_P(Screens, PaintShowsOnTheVehicleAtOnce) {
    ScreenGame game(GetParam());
    game.session().prefs().set_int("red11", 1);
    game.until_scene(std::string(scenes::garage));
    game.frames(2);
    game.click("Canvas/MainMenu/Play");
    game.frames(30);
    engine::World& world = game.world();
    const glm::ivec2 body = on_screen(world, Customization::instance->rend->game_object().world_position());
    const Box around{body.x - 60, body.y - 15, 120, 30};
    EXPECT_LT(reddish(game.shot(), around), 0.3) << "the first vehicle is not red before it is painted";

    game.click("Canvas/CarSelection/SelectControls/Customize");
    game.click("Canvas/CarSelection/Customize0/Paint");
    game.click("Canvas/CarSelection/Colors0/Red");
    EXPECT_GT(reddish(game.shot(), around), 0.5);
}

// The level a few seconds in: the player's vehicle from behind, and the HUD with the
// pause button, the speedometer and the life bar, drawn as full as the life left.
TEST_P(Screens, GameplayWithTheHudAndTheLifeBar) {
    ScreenGame game(GetParam());
    game.world().load_scene(std::string(scenes::gameplay));
    game.frames(20 * 60);
    const window::Picture shot = game.shot();
    engine::World& world = game.world();

    const Box pause = place_of(world, "Canvas/Pause");
    EXPECT_GT(share(shot, pause, kButton), 0.5);
    EXPECT_GT(share(shot, pause, kButtonText), 0.02);
    EXPECT_GT(share(shot, place_of(world, "Canvas/Speedometer"), kWhite), 0.03);
    EXPECT_GT(share(shot, place_of(world, "Canvas/LifeLabel"), kWhite), 0.03);

    const Box bar = place_of(world, "Canvas/LifeBar");
    const engine::Image& fill = *world.active_scene().find("Canvas/LifeBar/Fill")->get_component<engine::Image>();
    const engine::Color& green = fill.color;
    const float left = fill.fill_amount();
    ASSERT_GT(left, 0.1f);
    ASSERT_LT(left, 0.9f) << "twenty seconds in, the life bar has drained";
    const int edge = bar.x + static_cast<int>(bar.width * left);
    EXPECT_GT(share(shot, bar.x, bar.y, edge - bar.x - 2, bar.height, rgb(green.r, green.g, green.b)), 0.95);
    EXPECT_GT(share(shot, edge + 2, bar.y, bar.x + bar.width - edge - 2, bar.height, rgb(0.15f, 0.15f, 0.18f)), 0.95);

    // The player's vehicle in the middle, in front of the camera.
    const auto* vehicle = vehiclekit::VehicleKit::of(world).player_vehicle().get();
    ASSERT_NE(vehicle, nullptr);
    const glm::ivec2 car = on_screen(world, vehicle->game_object().world_position() + glm::vec3(0, 1, 0));
    EXPECT_NEAR(car.x, 640, 200);
    EXPECT_LT(share(shot, car.x - 30, car.y - 10, 60, 20, rgb(0.55f, 0.74f, 0.92f)), 0.1);
}

// The splash's title reads over its loading panel from the first frame, and the panel's
// spinner turns while the bar waits.
TEST_P(Screens, SplashTitleOverTheLoadingPanelAndATurningSpinner) {
    ScreenGame game(GetParam());
    game.frames(1);
    engine::World& world = game.world();
    ASSERT_TRUE(world.active_scene().find("Canvas/Loading")->active_in_hierarchy());
    const window::Picture first = game.shot();
    EXPECT_GT(share(first, place_of(world, "Canvas/Title"), kWhite), 0.05);

    const Box spinner = place_of(world, "Canvas/Loading/Spinner");
    game.frames(20);
    const window::Picture later = game.shot();
    int changed = 0;
    for (int y = spinner.y; y < spinner.y + spinner.height; ++y)
        for (int x = spinner.x; x < spinner.x + spinner.width; ++x) {
            const auto p = later.at(x, y);
            changed += near(first.at(x, y), {p.r, p.g, p.b}, 8) ? 0 : 1;
        }
    EXPECT_GT(changed, spinner.width * spinner.height / 20) << "the spinner moved in a third of a second";
    EXPECT_GT(share(later, spinner, kWhite, 60), 0.05);
}

// With the banner up, the life bar and the garage's title are drawn whole.
TEST_P(Screens, BannerLeavesTheLifeBarAndTheGarageTitleInSight) {
    ScreenGame game(GetParam());
    game.session().ads().set_fill(admediation::Channel::Banner, admediation::Fill::On);
    game.until_scene(std::string(scenes::garage));
    game.frames(2);
    game.click("Canvas/MainMenu/Play");
    game.frames(2);
    ASSERT_TRUE(game.session().ads().banner()->shown);
    EXPECT_GT(share(game.shot(), place_of(game.world(), "Canvas/CarSelection/Title"), kWhite), 0.05);

    game.world().load_scene(std::string(scenes::gameplay));
    game.frames(2);
    const Box bar = place_of(game.world(), "Canvas/LifeBar");
    EXPECT_GT(share(game.shot(), bar, rgb(0.2f, 0.85f, 0.3f)), 0.95) << "the full bar, all of it in sight";
}

// The drive's first seconds: the arrow, the distance and the count under the banner, the
// first check-point's green gate up the road, and a green flash once it is passed.
TEST_P(Screens, TheWayToTheNextCheckpointAndTheFlashWhenItIsPassed) {
    ScreenGame game(GetParam());
    engine::World& world = game.world();
    world.load_scene(std::string(scenes::gameplay));
    game.frames(30);
    const window::Picture shot = game.shot();
    const Rgb arrow = rgb(0.3f, 1.0f, 0.45f);
    EXPECT_GT(share(shot, place_of(world, "Canvas/Guide"), arrow, 50), 0.05);
    EXPECT_GT(share(shot, place_of(world, "Canvas/GuideDistance"), kWhite), 0.02);
    EXPECT_GT(share(shot, place_of(world, "Canvas/CheckpointCounter"), kWhite), 0.02);
    EXPECT_GT(share(shot, place_of(world, "Canvas/MissionGoal"), kWhite), 0.02);

    // Green standing out from red and blue, as the gate and the flash are.
    const auto greenish = [](const window::Picture& picture, const Box& b) {
        int hits = 0;
        for (int y = b.y; y < b.y + b.height; ++y)
            for (int x = b.x; x < b.x + b.width; ++x) {
                const auto p = picture.at(x, y);
                hits += p.g > p.r + 40 && p.g > p.b + 40 ? 1 : 0;
            }
        return static_cast<double>(hits) / (b.width * b.height);
    };
    const glm::ivec2 post = on_screen(
        world, world.active_scene().find("Missions/Mission1/Checkpoint0/Marker/PostFrontLeft")->world_position());
    EXPECT_GT(greenish(shot, {post.x - 3, post.y - 20, 6, 40}), 0.8) << "the gate's post";

    const Box middle{560, 300, 160, 60};
    const double green_before = greenish(shot, middle);
    engine::GameObject& checkpoint = *world.active_scene().find("Missions/Mission1/Checkpoint0");
    world.physics().queue_trigger_enter(*checkpoint.get_component<engine::BoxCollider>(),
                                        vehiclekit::VehicleKit::of(world).player_vehicle()->game_object());
    game.frames(2);
    EXPECT_GT(greenish(game.shot(), middle), green_before + 0.5) << "the street flashes green";
}

// Each vehicle of the carousel stands whole in the view, between the title and its name.
TEST_P(Screens, TheGarageFramesEachVehicleByItsSize) {
    ScreenGame game(GetParam());
    game.until_scene(std::string(scenes::garage));
    game.frames(2);
    game.click("Canvas/MainMenu/Play");
    engine::World& world = game.world();
    for (int vehicle = 0; vehicle < 5; ++vehicle) {
        SCOPED_TRACE(vehicle);
        game.frames(30);
        const Box title = place_of(world, "Canvas/CarSelection/Title");
        const Box name = place_of(world, "Canvas/CarSelection/VehicleName");
        const auto& shown = *vehiclekit::VehicleKit::of(world).active_player_vehicle;
        const engine::GameObject& car = shown.game_object();
        const glm::vec3 half = car.get_component<engine::BoxCollider>()->size * 0.5f;
        for (const float x : {-half.x, half.x})
            for (const float z : {-half.z, half.z}) {
                const glm::ivec2 corner =
                    on_screen(world, car.world_position() + car.world_rotation() * glm::vec3(x, 0.0f, z));
                EXPECT_GT(corner.x, 140);  // clear of the carousel's arrows
                EXPECT_LT(corner.x, 1140);
                EXPECT_GT(corner.y, title.y + title.height);
                EXPECT_LT(corner.y, name.y + name.height / 2);
            }
        EXPECT_GT(share(game.shot(), name, kWhite), 0.02) << "its name under it";
        game.click("Canvas/CarSelection/Next");
    }
}
INSTANTIATE_TEST_SUITE_P(Gl, Screens, testing::Values(window::GlFlavour::Core, window::GlFlavour::Es),
                         [](const auto& info) { return info.param == window::GlFlavour::Core ? "Core" : "Es"; });

}  // namespace
}  // namespace window_test
