/*
 * Draws boxes as instances of one unit cube, each with its own model matrix and colour. The
 * constructor records the vertex layout in a vertex array; each draw uploads the boxes afresh,
 * opaque ones first, and makes one instanced call for each kind that is present. Depth testing,
 * culling and blending are switched on only as needed and are off again at the end.
 */
#include "app/window/box_pass.h"

#include <array>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace window {

namespace {

// The locations must match the constructor's attribute numbers. A mat4 takes four of them, 2 to 5,
// which is why the colour is at 6.
const char* const kVertexShader = R"(layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in mat4 i_model;
layout(location = 6) in vec4 i_colour;
uniform mat4 u_view_projection;
out vec3 v_normal;
out vec3 v_world;
out vec4 v_colour;
void main() {
    vec4 world = i_model * vec4(a_position, 1.0);
    // A box's faces stay axis-aligned in its own frame, so the model matrix
    // keeps their normals' directions once normalised.
    v_normal = normalize(mat3(i_model) * a_normal);
    v_world = world.xyz;
    v_colour = i_colour;
    gl_Position = u_view_projection * world;
}
)";

// Light is a fixed part, a part from the sky that grows as the face turns upwards, and the sun's:
// a face looking straight down gets 0.30. Haze starts 150 units from the eye, is 0.5 at 600 and
// stops at 0.85 from 915 on, so far boxes never vanish wholly into the sky.
const char* const kFragmentShader = R"(in vec3 v_normal;
in vec3 v_world;
in vec4 v_colour;
uniform vec3 u_eye;
uniform vec3 u_sun;  // towards the sun
uniform vec3 u_sky;
out vec4 o_colour;
void main() {
    vec3 n = normalize(v_normal);
    float sun = max(dot(n, u_sun), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 lit = v_colour.rgb * (0.30 + 0.15 * sky + 0.65 * sun);
    float haze = clamp((length(v_world - u_eye) - 150.0) / 900.0, 0.0, 0.85);
    o_colour = vec4(mix(lit, u_sky, haze), v_colour.a);
}
)";

struct CubeVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// A unit cube centred on the origin: four corners per face, so each face has its normal.
std::array<CubeVertex, 24> cube_vertices() {
    std::array<CubeVertex, 24> v{};
    const std::array<glm::vec3, 6> normals{{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
    for (std::size_t face = 0; face < 6; ++face) {
        const glm::vec3 n = normals[face];
        // Any axis at right angles to the normal will do. With b = n x a, the corners below run
        // counter-clockwise seen from outside, which the culling in draw relies on.
        const glm::vec3 a = n.x != 0.0f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        const glm::vec3 b = glm::cross(n, a);
        const std::array<glm::vec2, 4> corners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
        // For the +x face, a is +y and b is +z, so its first corner is (0.5, -0.5, -0.5).
        for (std::size_t i = 0; i < 4; ++i) v[face * 4 + i] = {0.5f * (n + corners[i].x * a + corners[i].y * b), n};
    }
    return v;
}

std::array<GLushort, 36> cube_indices() {
    std::array<GLushort, 36> indices{};
    for (GLushort face = 0; face < 6; ++face) {
        const GLushort base = face * 4;
        // Two triangles share the diagonal from corner 0 to corner 2 and keep the corners'
        // winding; face 1 gives 4, 5, 6 and 4, 6, 7.
        const std::array<GLushort, 6> quad{base, GLushort(base + 1), GLushort(base + 2),
                                           base, GLushort(base + 2), GLushort(base + 3)};
        for (std::size_t i = 0; i < 6; ++i) indices[face * 6 + i] = quad[i];
    }
    return indices;
}

const glm::vec3 kTowardsSun = glm::normalize(glm::vec3(0.45f, 0.8f, 0.4f));

}  // namespace

// Needs a current GL context, as does the destructor.
BoxPass::BoxPass()
    : program_(kVertexShader, kFragmentShader),
      view_projection_(program_.uniform("u_view_projection")),
      eye_(program_.uniform("u_eye")),
      sun_(program_.uniform("u_sun")),
      sky_(program_.uniform("u_sky")) {
    glGenVertexArrays(1, &vertex_array_);
    glBindVertexArray(vertex_array_);

    const auto vertices = cube_vertices();
    glGenBuffers(1, &cube_);
    glBindBuffer(GL_ARRAY_BUFFER, cube_);
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(CubeVertex),
                          reinterpret_cast<void*>(offsetof(CubeVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(CubeVertex),
                          reinterpret_cast<void*>(offsetof(CubeVertex, normal)));

    const auto indices = cube_indices();
    glGenBuffers(1, &indices_);
    // The vertex array remembers this binding, so draw does not bind the indices again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices.data(), GL_STATIC_DRAW);

    glGenBuffers(1, &instances_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    for (GLuint attribute = 2; attribute <= 6; ++attribute) {
        glEnableVertexAttribArray(attribute);
        // Divisor 1 moves these attributes on once per box instead of once per vertex.
        glVertexAttribDivisor(attribute, 1);
    }
    // The attributes remember the buffer's name, not its storage, so they can be set before draw
    // allocates any.
    point_instances(0);
    glBindVertexArray(0);
}

BoxPass::~BoxPass() {
    glDeleteBuffers(1, &instances_);
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &cube_);
    glDeleteVertexArrays(1, &vertex_array_);
}

// The vertex array and the instance buffer must both be bound. An instanced draw starts at
// instance 0, so shifting the pointers is what makes it begin at a later box.
void BoxPass::point_instances(std::size_t first) {
    const std::size_t base = first * sizeof(BoxInstance);
    // A matrix attribute is set one column at a time, each a vec4.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(
            2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(BoxInstance),
            reinterpret_cast<void*>(base + offsetof(BoxInstance, model) + column * sizeof(glm::vec4)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(BoxInstance),
                          reinterpret_cast<void*>(base + offsetof(BoxInstance, colour)));
}

void BoxPass::draw(const SceneBoxes& boxes, const View& view) {
    if (boxes.size() == 0) return;
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // Room for twice the need avoids a new allocation each time a few boxes are added: 100 boxes
    // reserve 200 places. The old contents are lost, which is harmless as all the boxes are
    // written below.
    if (boxes.size() > capacity_) {
        capacity_ = boxes.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(BoxInstance)), nullptr,
                     GL_STREAM_DRAW);
    }
    const std::size_t opaque = boxes.opaque.size(), translucent = boxes.translucent.size();
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(opaque * sizeof(BoxInstance)), boxes.opaque.data());
    // Translucent boxes follow straight after the opaque ones, so their first instance is number
    // `opaque`.
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(opaque * sizeof(BoxInstance)),
                    static_cast<GLsizeiptr>(translucent * sizeof(BoxInstance)), boxes.translucent.data());

    glUseProgram(program_.id());
    glUniformMatrix4fv(view_projection_, 1, GL_FALSE, glm::value_ptr(view.view_projection));
    glUniform3fv(eye_, 1, glm::value_ptr(view.eye));
    glUniform3fv(sun_, 1, glm::value_ptr(kTowardsSun));
    glUniform3fv(sky_, 1, glm::value_ptr(kSkyColour));
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);  // the cube's faces wind counter-clockwise seen from outside
    glDisable(GL_BLEND);
    // The last draw may have left the pointers at its translucent boxes.
    point_instances(0);
    if (opaque > 0) glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(opaque));
    if (translucent > 0) {
        // Seen through, and hiding nothing drawn after them.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // The depth test stays on, so opaque boxes in front still hide these.
        glDepthMask(GL_FALSE);
        point_instances(opaque);
        glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(translucent));
        // Must be restored, as clearing the depth buffer obeys this mask too.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

}  // namespace window
