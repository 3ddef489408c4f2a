#include "app/window/sky_pass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

namespace window {

namespace {

// A band over the screen from its bottom edge up, on the far plane: just under the horizon
// where the ground covers the sky below it, since a software renderer pays for every pixel
// a triangle covers, hidden or not. Its corners need no buffer. The ray through each corner
// is found here: rays interpolate linearly over the screen.
const char* const kVertexShader = R"(
uniform mat4 u_inverse_view_projection;
uniform vec3 u_eye;
uniform float u_lowest;  // the band's lower edge, in clip space
out vec3 v_ray;
void main() {
    const vec2 kCorners[6] = vec2[6](vec2(-1.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0), vec2(-1.0, 0.0), vec2(1.0, 1.0),
                                     vec2(-1.0, 1.0));
    vec2 corner = vec2(kCorners[gl_VertexID].x, mix(u_lowest, 1.0, kCorners[gl_VertexID].y));
    vec4 far = u_inverse_view_projection * vec4(corner, 1.0, 1.0);
    v_ray = far.xyz / far.w - u_eye;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Clip-space height, a little under the lower of the horizon's ends at the screen's two
// sides, below which only ground is seen; -1 (the whole screen) when the view is tilted
// so that the top of the screen does not look above the horizon.
float lowest_sky(const View& view, const glm::mat4& inverse) {
    // How far above the eye a far-plane point is, times its w: linear in the point.
    const auto rise = [&](glm::vec4 p) { return p.y - view.eye.y * p.w; };
    const glm::vec4 top = inverse * glm::vec4(0.0f, 1.0f, 1.0f, 1.0f);
    const float slope = rise(inverse[1]);  // along a screen column, per unit of clip-space height
    if (rise(top) * top.w <= 0.0f || std::abs(slope) < 1e-9f) return -1.0f;
    float lowest = 1.0f;
    for (const float x : {-1.0f, 1.0f})
        lowest = std::min(lowest, -rise(inverse * glm::vec4(x, 0.0f, 1.0f, 1.0f)) / slope);
    return std::clamp(lowest - 0.02f, -1.0f, 1.0f);
}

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
      horizon_(program_.uniform("u_horizon")),
      lowest_(program_.uniform("u_lowest")) {
    glGenVertexArrays(1, &vertex_array_);  // core GL draws nothing without one bound
}

SkyPass::~SkyPass() { glDeleteVertexArrays(1, &vertex_array_); }

void SkyPass::draw(const View& view, const Lighting& light, Reach reach) {
    glUseProgram(program_.id());
    const glm::mat4 inverse = glm::inverse(view.view_projection);
    glUniformMatrix4fv(inverse_view_projection_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(eye_, 1, glm::value_ptr(view.eye));
    glUniform3fv(sun_, 1, glm::value_ptr(light.towards_sun));
    glUniform3fv(sun_colour_, 1, glm::value_ptr(light.sun_colour));
    glUniform3fv(zenith_, 1, glm::value_ptr(light.zenith));
    glUniform3fv(horizon_, 1, glm::value_ptr(light.horizon));
    glUniform1f(lowest_, reach == Reach::WholeScreen ? -1.0f : lowest_sky(view, inverse));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);  // the far plane, where the clear left the depth
    glDepthMask(GL_FALSE);
    glBindVertexArray(vertex_array_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace window
