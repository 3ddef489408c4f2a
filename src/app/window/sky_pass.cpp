#include "app/window/sky_pass.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

namespace window {

namespace {

// One triangle over the whole screen, on the far plane; its corners need no buffer. The
// ray through each corner is found here: rays interpolate linearly over the screen.
const char* const kVertexShader = R"(
uniform mat4 u_inverse_view_projection;
uniform vec3 u_eye;
out vec3 v_ray;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = u_inverse_view_projection * vec4(corner, 1.0, 1.0);
    v_ray = far.xyz / far.w - u_eye;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const kFragmentShader = R"(
in vec3 v_ray;
uniform vec3 u_sun;
uniform vec3 u_sun_colour;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
out vec4 o_colour;
void main() {
    vec3 ray = normalize(v_ray);
    float up = clamp(ray.y, 0.0, 1.0);
    vec3 sky = mix(u_horizon, u_zenith, sqrt(up));
    float towards = max(dot(ray, u_sun), 0.0);
    float glow = towards * towards;
    glow *= glow;
    glow *= glow;
    sky += u_sun_colour * (0.25 * glow + 0.8 * smoothstep(0.9975, 0.999, towards));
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
