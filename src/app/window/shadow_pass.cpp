#include "app/window/shadow_pass.h"

#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "app/window/scene_view.h"

namespace window {

namespace {

// SHAPE 0 is a blob, 1 a box's outline. Every point slides along the sun's rays down to
// the ground's plane.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 4) in mat4 i_model;
uniform mat4 u_view_projection;
uniform vec3 u_sun;  // towards the sun
uniform float u_height;
out vec3 v_world;
#if SHAPE == 0
out vec2 v_spot;
#endif
vec3 onto_ground(vec3 p) { return p - u_sun * ((p.y - u_height) / u_sun.y); }
void main() {
#if SHAPE == 0
    // Round where the caster's middle falls, a little wider than it.
    vec3 across = vec3(i_model[0].x, 0.0, i_model[0].z) * 0.66;
    vec3 along = vec3(i_model[2].x, 0.0, i_model[2].z) * 0.66;
    vec3 world = onto_ground(i_model[3].xyz) + across * a_position.x + along * a_position.z;
    v_spot = a_position.xz;
#else
    // A corner of the outline is the foot's or the top's, whichever lies further out past
    // the side that `a_normal` names: the outline of the box's whole shadow.
    vec3 foot = onto_ground((i_model * vec4(a_position.x, -0.5, a_position.z, 1.0)).xyz);
    vec3 top = onto_ground((i_model * vec4(a_position.x, 0.5, a_position.z, 1.0)).xyz);
    vec3 outward = mat3(i_model) * a_normal;
    vec3 world = dot(outward.xz, (top - foot).xz) > 0.0 ? top : foot;
#endif
    v_world = world;
    gl_Position = u_view_projection * vec4(world, 1.0);
}
)";

const char* const kFragmentShader = R"(
in vec3 v_world;
#if SHAPE == 0
in vec2 v_spot;
#endif
uniform vec3 u_eye;
uniform vec2 u_haze;
out vec4 o_colour;
void main() {
    float dark = 0.42 * (1.0 - smoothstep(u_haze.x, u_haze.y, length(v_world - u_eye)));
#if SHAPE == 0
    // A rounded square, as a car's outline is, fading from its middle out.
    vec2 s = v_spot * v_spot;
    dark *= 1.2 * (1.0 - smoothstep(0.35, 1.0, sqrt(sqrt(dot(s, s)))));
    if (dark < 0.01) discard;  // the faint rim leaves the stencil to shadows under it
#endif
    o_colour = vec4(0.02, 0.03, 0.06, dark);
}
)";

// The blob's square, corners at +-1 on x and z.
Mesh blob_mesh() {
    Mesh m;
    for (const float x : {-1.0f, 1.0f})
        for (const float z : {-1.0f, 1.0f}) m.vertices.push_back({{x, 0.0f, z}, {0, 1, 0}, {}, {}});
    m.indices = {0, 1, 3, 0, 3, 2};
    return m;
}

// The unit box's outline seen from above: each corner twice, once with the side before
// it and once with the side after it (going round), one of the two chosen per corner
// by the shader. A fan of six triangles, some of them empty.
Mesh footprint_mesh() {
    const glm::vec3 corners[4] = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
    const glm::vec3 sides[4] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}};  // side i runs from corner i to i+1
    Mesh m;
    for (int i = 0; i < 4; ++i) {
        m.vertices.push_back({corners[i], sides[(i + 3) % 4], {}, {}});
        m.vertices.push_back({corners[i], sides[i], {}, {}});
    }
    for (std::uint32_t i = 1; i + 1 < 8; ++i) m.indices.insert(m.indices.end(), {0, i, i + 1});
    return m;
}

std::string shape_source(const char* source, ShadowShape shape) {
    return std::string("#define SHAPE ") + (shape == ShadowShape::Blob ? "0" : "1") + "\n" + source;
}

}  // namespace

ShadowPass::Shape::Shape(ShadowShape shape)
    : program(shape_source(kVertexShader, shape).c_str(), shape_source(kFragmentShader, shape).c_str()),
      view_projection(program.uniform("u_view_projection")),
      sun(program.uniform("u_sun")),
      height(program.uniform("u_height")),
      eye(program.uniform("u_eye")),
      haze(program.uniform("u_haze")),
      mesh(upload_mesh(shape == ShadowShape::Blob ? blob_mesh() : footprint_mesh())) {}

ShadowPass::ShadowPass() : shapes_{Shape(ShadowShape::Blob), Shape(ShadowShape::Footprint)} {}

ShadowPass::~ShadowPass() {
    for (const Shape& s : shapes_) delete_mesh(s.mesh);
}

void ShadowPass::begin(const View& view, const Lighting& light, float height) {
    towards_sun_ = light.towards_sun;
    view_projection_ = view.view_projection;
    height_ = height;
    for (const Shape& s : shapes_) {
        glUseProgram(s.program.id());
        glUniformMatrix4fv(s.view_projection, 1, GL_FALSE, glm::value_ptr(view.view_projection));
        glUniform3fv(s.sun, 1, glm::value_ptr(light.towards_sun));
        glUniform1f(s.height, height);
        glUniform3fv(s.eye, 1, glm::value_ptr(view.eye));
        glUniform2f(s.haze, light.haze_start, light.haze_end);
    }
}

void ShadowPass::draw_shape(const Shape& shape, const Bounds& bounds, const InstanceBuffer& buffer, std::size_t first,
                            std::size_t count) {
    if (count == 0) return;
    // A shadow falls away from the sun, as far as its caster stands high.
    const glm::vec3 l = towards_sun_;
    const glm::vec3 fall = -l / l.y * (bounds.high.y - height_);
    Bounds reach = bounds;
    reach.low = glm::min(reach.low, reach.low + fall);
    reach.high = glm::max(reach.high, reach.high + fall);
    if (!reach.seen_by(view_projection_)) return;
    glUseProgram(shape.program.id());
    draw_instances(shape.mesh, buffer, first, count);
}

void ShadowPass::draw(const ShadowCasters& casters, const InstanceBuffer& buffer) {
    // Outlines first: a blob over a building's shadow leaves it as it is.
    draw_shape(shapes_[1], casters.footprint_bounds, buffer, 0, casters.footprints);
    draw_shape(shapes_[0], casters.blob_bounds, buffer, casters.footprints,
               casters.instances.size() - casters.footprints);
    glBindVertexArray(0);
}

}  // namespace window
