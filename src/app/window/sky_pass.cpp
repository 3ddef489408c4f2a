#include "app/window/sky_pass.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

namespace window {

namespace {

// One triangle over the whole screen, on the far plane; its corners need no buffer.
const char* const kVertexShader = R"(#version 330 core
out vec2 v_screen;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_screen = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec2 v_screen;
uniform mat4 u_inverse_view_projection;
uniform vec3 u_eye;
uniform vec3 u_sun;
uniform vec3 u_sun_colour;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
out vec4 o_colour;
void main() {
    vec4 far = u_inverse_view_projection * vec4(v_screen, 1.0, 1.0);
    vec3 ray = normalize(far.xyz / far.w - u_eye);
    float up = max(ray.y, 0.0);
    vec3 sky = mix(u_horizon, u_zenith, pow(up, 0.55));
    float towards = max(dot(ray, u_sun), 0.0);
    sky += u_sun_colour * (0.25 * pow(towards, 8.0) + 0.8 * pow(towards, 400.0));
    o_colour = vec4(sky, 1.0);
}
)";

}  // namespace

SkyPass::SkyPass()
    : program_(kVertexShader, kFragmentShader),
      inverse_view_projection_(program_.uniform("u_inverse_view_projection")),
      eye_(program_.uniform("u_eye")),
      sun_(program_.uniform("u_sun")),
      sun_colour_(program_.uniform("u_sun_colour")),
      zenith_(program_.uniform("u_zenith")),
      horizon_(program_.uniform("u_horizon")) {
    glGenVertexArrays(1, &vertex_array_);  // core GL draws nothing without one bound
}

SkyPass::~SkyPass() { glDeleteVertexArrays(1, &vertex_array_); }

void SkyPass::draw(const View& view, const Lighting& light) {
    glUseProgram(program_.id());
    const glm::mat4 inverse = glm::inverse(view.view_projection);
    glUniformMatrix4fv(inverse_view_projection_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(eye_, 1, glm::value_ptr(view.eye));
    glUniform3fv(sun_, 1, glm::value_ptr(light.towards_sun));
    glUniform3fv(sun_colour_, 1, glm::value_ptr(light.sun_colour));
    glUniform3fv(zenith_, 1, glm::value_ptr(light.zenith));
    glUniform3fv(horizon_, 1, glm::value_ptr(light.horizon));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);  // the far plane, where the clear left the depth
    glDepthMask(GL_FALSE);
    glBindVertexArray(vertex_array_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace window
