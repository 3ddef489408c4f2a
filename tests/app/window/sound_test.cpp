// The game's sound follows its audio sources, on SDL's dummy audio device.
#include "app/window/sound.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "frontend/scene_names.h"
#include "platform/engine/audio.h"
#include "screen_test_support.h"

namespace window_test {
namespace {

// Drives a real game to the garage and checks the mixer's channels against one audio source, the
// menu music. A test changes that source, then calls update, and only then reads SDL_mixer's
// state. The state is shared by the whole process, so channel -1 asks about all channels at once.
class Sound : public ::testing::Test {
protected:
    // Runs before the first fixture is constructed, so the variable is already set when the sound
    // member is created.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    Sound() {
        game.until_scene(std::string(scenes::garage));
        game.frames(2);
    }
    engine::AudioSource& music() {
        return *game.world().active_scene().find("Audio/MenuMusic")->get_component<engine::AudioSource>();
    }
    ScreenGame game;
    window::Sound sound;
};

TEST_F(Sound, PlaysWhatPlaysPausesWithTheWindowAndStopsWhatStops) {
    ASSERT_TRUE(sound.available()) << sound.problem();
    sound.update(game.world());
    EXPECT_EQ(Mix_Playing(-1), 0) << "a new player's menu is quiet";
    music().Play();
    sound.update(game.world());
    EXPECT_EQ(Mix_Playing(-1), 1) << "the menu music";

    sound.pause();
    EXPECT_EQ(Mix_Paused(-1), 1);
    sound.resume();
    EXPECT_EQ(Mix_Paused(-1), 0);

    music().set_volume(0.5f);
    sound.update(game.world());
    // Finds the channel the clip landed on; passing -1 as volume below only reads it: half of 128
    // is 64.
    int channel = 0;
    while (channel < window::Sound::kChannels && !Mix_Playing(channel)) ++channel;
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);

    music().Stop();
    sound.update(game.world());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(Sound, AClipStartedAgainStartsFromItsBeginningOnce) {
    ASSERT_TRUE(sound.available()) << sound.problem();
    music().Play();
    sound.update(game.world());
    // A count of 2 below would mean the first run was left playing under the second.
    music().Play();  // started again while it plays
    sound.update(game.world());
    EXPECT_EQ(Mix_Playing(-1), 1);
}

}  // namespace
}  // namespace window_test
