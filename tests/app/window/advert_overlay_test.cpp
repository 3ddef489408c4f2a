// A covering advert in the window: drawn over the game with its countdown and
// close button; a rewarded one pays only when it was watched to its end.
#include <gtest/gtest.h>

#include "ads/custom_ads.h"
#include "frontend/scene_names.h"
#include "platform/prefs/pref_store.h"
#include "progress/keys.h"
#include "screen_test_support.h"

namespace window_test {
namespace {

class RewardedAdvert : public ::testing::Test {
protected:
    RewardedAdvert() {
        game.session().ads().set_fill(admediation::Channel::Rewarded, admediation::Fill::On);
        game.until_scene(std::string(scenes::garage));
        game.frames(30);  // the SDK has a rewarded advert loaded
        CustomADS::instance->rewardedload("rwdCar3");
        overlay.update(game.session().ads(), 0.0);
    }
    // The viewer presses the overlay's close button after `seconds` of the advert.
    void close_after(double seconds) {
        overlay.update(game.session().ads(), seconds);
        const window::CanvasRect close = window::AdvertOverlay::close_button();
        const glm::vec2 centre{close.x + close.width / 2, close.y + close.height / 2};
        EXPECT_TRUE(overlay.take_press(game.session().ads(), centre));
        game.frames(2);
    }
    int cash() { return game.session().prefs().get_int(progress::keys::scoretext, 0); }

    ScreenGame game;
    window::AdvertOverlay overlay;
};

TEST_F(RewardedAdvert, CoversTheGameWithCountdownAndCloseButton) {
    ASSERT_TRUE(game.session().ads().covered());
    for (const window::GlFlavour flavour : {window::GlFlavour::Core, window::GlFlavour::Es}) {
        SCOPED_TRACE(window::flavour_name(flavour));
        const window::Picture shot = game.shot(flavour);
        // Dark all over, a card in the middle with the yellow countdown dial, and the close button.
        EXPECT_GT(share(shot, 0, 0, 200, 720, Rgb{8, 8, 15}, 12), 0.95);
        EXPECT_GT(share(shot, 590, 300, 100, 100, rgb(0.98f, 0.75f, 0.1f)), 0.5);
        EXPECT_GT(share(shot, 1195, 40, 40, 40, rgb(0.92f, 0.92f, 0.95f)), 0.5);
        EXPECT_GT(share(shot, 260, 170, 760, 70, Rgb{255, 255, 255}), 0.05);  // the title
    }
}

TEST_F(RewardedAdvert, ClosedEarlyPaysNothing) {
    close_after(window::AdvertOverlay::length_of(admediation::FullScreen::Rewarded) - 0.5);
    EXPECT_FALSE(game.session().ads().covered());
    EXPECT_EQ(cash(), 0);
}

TEST_F(RewardedAdvert, WatchedToTheEndPays) {
    close_after(window::AdvertOverlay::length_of(admediation::FullScreen::Rewarded));
    EXPECT_FALSE(game.session().ads().covered());
    EXPECT_EQ(cash(), 7000);  // the reward of "rwdCar3"
}

TEST_F(RewardedAdvert, PressesElsewhereDoNothing) {
    const glm::vec2 middle{640, 360};
    EXPECT_TRUE(overlay.take_press(game.session().ads(), middle)) << "the game does not see it";
    EXPECT_TRUE(game.session().ads().covered());
}

}  // namespace
}  // namespace window_test
