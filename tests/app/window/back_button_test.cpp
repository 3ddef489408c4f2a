// The back key on the game's own screens: pause, resume, back, close.
#include "app/window/back_button.h"

#include <gtest/gtest.h>

#include "frontend/scene_names.h"
#include "screen_test_support.h"

namespace window_test {
namespace {

// Walks one game from the splash through the garage to the gameplay scene, asking at each stop
// which button the back key would press. The lookup gives a null pointer where there is none,
// which becomes an empty path for comparison. Each step starts from the screen the previous one
// left, so their order matters.
std::string back_of(engine::World& world) {
    engine::Button* button = window::back_button(world);
    return button ? button->game_object().path() : "";
}

TEST(BackButton, GoesBackOnEachScreen) {
    ScreenGame game;
    EXPECT_EQ(back_of(game.world()), "") << "the splash has nothing to go back to";
    game.until_scene(std::string(scenes::garage));
    game.frames(2);
    EXPECT_EQ(back_of(game.world()), "Canvas/MainMenu/Exit");
    game.click("Canvas/MainMenu/Settings");
    EXPECT_EQ(back_of(game.world()), "Canvas/SettingsPanel/Box/Close");
    game.click("Canvas/SettingsPanel/Box/Close");
    game.click("Canvas/MainMenu/Play");
    EXPECT_EQ(back_of(game.world()), "Canvas/CarSelection/Back");

    game.world().load_scene(std::string(scenes::gameplay));
    game.frames(2);
    EXPECT_EQ(back_of(game.world()), "Canvas/Pause");
    // Pressing the found button opens the pause panel, whose Resume then takes Pause's place.
    window::back_button(game.world())->press();
    game.frames(1);
    EXPECT_EQ(back_of(game.world()), "Canvas/PausePanel/Resume");
}

}  // namespace
}  // namespace window_test
