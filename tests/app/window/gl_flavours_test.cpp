// The same frames drawn on OpenGL 3.3 core and on OpenGL ES 3.0, as a phone draws
// them, must look the same.
#include <gtest/gtest.h>

#include <functional>

#include "ads/custom_ads.h"
#include "app/window/gl_program.h"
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

// A new shader's source, as the window's passes write theirs: no version line, samplers
// of every kind a pass may use, precision only where it is asked for.
const char* const kVertex = R"(
layout(location = 0) in vec3 a_position;
out vec3 v_uvw;
void main() {
    v_uvw = a_position * 0.5 + 0.5;
    gl_Position = vec4(a_position, 1.0);
}
)";
const char* const kFragment = R"(
in vec3 v_uvw;
uniform sampler2D u_flat;
uniform sampler2DArray u_layers;
uniform sampler2DShadow u_shadow;
uniform sampler3D u_volume;
out vec4 o_colour;
void main() {
    mediump float shade = texture(u_shadow, v_uvw);
    o_colour = texture(u_flat, v_uvw.xy) * texture(u_layers, v_uvw) * texture(u_volume, v_uvw) * shade;
}
)";

TEST(GlFlavours, OneShaderSourceBuildsOnBoth) {
    for (const window::GlFlavour flavour : {window::GlFlavour::Core, window::GlFlavour::Es}) {
        SCOPED_TRACE(window::flavour_name(flavour));
        use_gl(flavour);
        const window::GlProgram program(kVertex, kFragment);
        EXPECT_NE(program.uniform("u_layers"), -1);

        const std::string versioned = std::string("#version 330 core\n") + kVertex;
        try {
            const window::GlProgram refused(versioned.c_str(), kFragment);
            ADD_FAILURE() << "a source with its own version line was built";
        } catch (const window::GlError& e) {
            EXPECT_STREQ(e.what(), "vertex shader: its source must leave out the #version line");
        }
    }
}

}  // namespace
}  // namespace window_test
