// One shader source builds on OpenGL 3.3 core and on OpenGL ES 3.0.
#include "app/window/gl_program.h"

#include <gtest/gtest.h>

#include <string>

#include "app/window/gl_window.h"
#include "screen_test_support.h"

namespace window_test {
namespace {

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
