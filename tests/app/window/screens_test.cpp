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

    EXPECT_TRUE(near(shot.at(20, 700), kBackdrop));
    // The title, in white letters on the backdrop.
    EXPECT_GT(share(shot, 80, 70, 560, 80, kWhite), 0.1);
    EXPECT_GT(share(shot, 80, 70, 560, 80, kBackdrop), 0.4);
    // The six buttons down the left, each with its dark label.
    for (const int top : {190, 290, 370, 450, 530, 610}) {
        SCOPED_TRACE(top);
        EXPECT_TRUE(near(shot.at(95, top + 30), kButton));
        EXPECT_GT(share(shot, 80, top, 360, 60, kButtonText), 0.02);
        EXPECT_GT(share(shot, 80, top, 360, 60, kButton), 0.5);
    }
    // The cash balance of a new player, in gold.
    EXPECT_GT(share(shot, 1050, 80, 190, 48, kButton), 0.02);
}

}  // namespace
}  // namespace window_test
