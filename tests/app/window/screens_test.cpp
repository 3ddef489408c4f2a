// The main screens drawn off screen: what a player must see, at known places.
#include <gtest/gtest.h>

#include "frontend/scene_names.h"
#include "screen_test_support.h"

namespace window_test {
namespace {

const Rgb kBackdrop = rgb(0.06f, 0.07f, 0.1f);
const Rgb kButton = rgb(0.95f, 0.7f, 0.1f);
const Rgb kButtonText = rgb(0.08f, 0.08f, 0.1f);
const Rgb kWhite{255, 255, 255};

TEST(Screens, MainMenu) {
    ScreenGame game;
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

}  // namespace
}  // namespace window_test
