// The same frames drawn on OpenGL 3.3 core and on OpenGL ES 3.0, as a phone draws
// them, must look the same.
#include <gtest/gtest.h>

#include <functional>

#include "ads/custom_ads.h"
#include "app/window/gl_window.h"
#include "frontend/scene_names.h"
#include "screen_test_support.h"

namespace window_test {
namespace {

// Rasterisation of the two flavours may differ by a rounding step on a channel.
constexpr int kTolerance = 2;

struct Moment {
    const char* name;
    std::function<void(ScreenGame&)> reach;
};

TEST(GlFlavours, DrawTheSamePictures) {
    const Moment moments[] = {
        {"the loading screen", [](ScreenGame& g) { g.frames(30); }},
        {"the main menu",
         [](ScreenGame& g) {
             g.until_scene(std::string(scenes::garage));
             g.frames(2);
         }},
        {"the garage with a locked vehicle",
         [](ScreenGame& g) {
             g.until_scene(std::string(scenes::garage));
             g.frames(2);
             g.click("Canvas/MainMenu/Play");
             g.click("Canvas/CarSelection/Next");
             g.frames(30);
         }},
        {"a rewarded advert",
         [](ScreenGame& g) {
             g.session().ads().set_fill(admediation::Channel::Rewarded, admediation::Fill::On);
             g.until_scene(std::string(scenes::garage));
             g.frames(30);
             CustomADS::instance->rewardedload("rwdCar3");
         }},
        {"the level with traffic",
         [](ScreenGame& g) {
             g.world().load_scene(std::string(scenes::gameplay));
             g.frames(10 * 60);
         }},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        ScreenGame game;
        moment.reach(game);
        const window::Picture core = game.shot(window::GlFlavour::Core);
        const window::Picture es = game.shot(window::GlFlavour::Es);
        const PixelDifference d = compare(core, es, kTolerance);
        EXPECT_EQ(d.beyond, 0) << "largest difference " << d.largest;
    }
}

}  // namespace
}  // namespace window_test
