#include "app/window/mesh_pass.h"

#include <cstddef>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/facade_texture.h"
#include "app/window/scene_view.h"

namespace window {

namespace {

// Shared by the lit and the shadow programs: `u_place` moves the world as a whole
// (mirrored under a floor, or flattened along the sun).
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_tint;
layout(location = 3) in vec4 a_look;
layout(location = 4) in mat4 i_model;
layout(location = 8) in vec4 i_colour;
layout(location = 9) in vec4 i_extras;
uniform mat4 u_view_projection;
uniform mat4 u_place;
out vec3 v_normal;
out vec3 v_world;
out vec4 v_colour;
out vec2 v_glow;
out vec4 v_facade;
void main() {
    vec3 scale = vec3(length(i_model[0].xyz), length(i_model[1].xyz), length(i_model[2].xyz));
    vec4 world = u_place * i_model * vec4(a_position, 1.0);
    // The inverse transpose of a rotation and scale: the normal divided by the scale twice.
    v_normal = normalize(mat3(u_place) * mat3(i_model) * (a_normal / (scale * scale)));
    v_world = world.xyz;
    v_colour = vec4(mix(a_tint.rgb, i_colour.rgb * a_tint.rgb, a_tint.a), i_colour.a * a_look.w);
    v_glow = vec2(a_look.x + a_look.y * i_extras.x, a_look.y);
    // Windows: bays about 3.2 m wide fitted to each wall, floors 3.3 m high.
    bool across_x = abs(a_normal.z) > 0.5;
    float width = across_x ? scale.x : scale.z;
    float along = across_x ? a_position.x : a_position.z;
    float bays = max(1.0, floor(width / 3.2 + 0.5));
    v_facade = vec4((along + 0.5) * bays + i_extras.z, (a_position.y + 0.5) * scale.y / 3.3 + floor(i_extras.z / 8.0),
                    i_extras.y, a_look.z);
    gl_Position = u_view_projection * world;
}
)";

const char* const kLitFragmentShader = R"(#version 330 core
in vec3 v_normal;
in vec3 v_world;
in vec4 v_colour;
in vec2 v_glow;
in vec4 v_facade;
uniform vec3 u_eye;
uniform vec3 u_sun;  // towards the sun
uniform vec3 u_sun_colour;
uniform vec3 u_horizon;
uniform vec3 u_shade;
uniform vec2 u_haze;  // where it starts and where it is whole, metres from the eye
uniform float u_shine;
uniform sampler2DArray u_facade;
out vec4 o_colour;
void main() {
    vec3 n = normalize(v_normal);
    vec3 base = v_colour.rgb;
    float shine = u_shine;
    if (v_facade.w > 0.5) {
        vec4 wall = texture(u_facade, vec3(v_facade.xy / 8.0, v_facade.z));
        base = mix(wall.rgb, base * wall.rgb, wall.a);
        shine = mix(0.9, shine, wall.a);
    }
    vec3 to_eye = normalize(u_eye - v_world);
    float sun = max(dot(n, u_sun), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 lit = base * (u_shade * (0.35 + 0.3 * sky) + u_sun_colour * 0.7 * sun);
    float highlight = pow(max(dot(reflect(-u_sun, n), to_eye), 0.0), 48.0);
    lit += u_sun_colour * highlight * shine * step(0.0, dot(n, u_sun));
    // Glass and water take some of the sky towards the horizon.
    lit = mix(lit, u_horizon, shine * 0.25 * pow(1.0 - max(dot(n, to_eye), 0.0), 3.0));
    // Lamps glow in their own colour, whatever the sun.
    lit = mix(lit, base * 1.6 + vec3(0.1), clamp(v_glow.x, 0.0, 1.0));
    float haze = smoothstep(u_haze.x, u_haze.y, length(v_world - u_eye));
    o_colour = vec4(mix(lit, u_horizon, haze), v_colour.a);
}
)";

const char* const kShadowFragmentShader = R"(#version 330 core
in vec3 v_world;
uniform vec3 u_eye;
uniform vec2 u_haze;
out vec4 o_colour;
void main() {
    float haze = smoothstep(u_haze.x, u_haze.y, length(v_world - u_eye));
    o_colour = vec4(0.02, 0.03, 0.06, 0.42 * (1.0 - haze));
}
)";

// How much of the sun each kind mirrors.
float shine_of(engine::MeshKind kind) {
    switch (kind) {
        case engine::MeshKind::CarBody:
            return 0.6f;
        case engine::MeshKind::Cabin:
            return 0.9f;
        case engine::MeshKind::Water:
            return 1.0f;
        case engine::MeshKind::Arch:
            return 0.9f;
        case engine::MeshKind::Mirror:
            return 0.5f;
        case engine::MeshKind::Building:
            return 0.05f;
        default:
            return 0.1f;
    }
}

GLuint make_facade_texture_object() {
    const FacadeTexture t = make_facade_texture();
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D_ARRAY, id);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, FacadeTexture::kSide, FacadeTexture::kSide, FacadeTexture::kStyles,
                 0, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    return id;
}

constexpr GLuint kModelAttribute = 4, kColourAttribute = 8, kExtrasAttribute = 9;

}  // namespace

InstanceBuffer::InstanceBuffer() { glGenBuffers(1, &id_); }

InstanceBuffer::~InstanceBuffer() { glDeleteBuffers(1, &id_); }

void InstanceBuffer::upload(const std::vector<MeshInstance>& instances, Usage usage) {
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, id_);
    const GLenum hint = usage == Usage::Static ? GL_STATIC_DRAW : GL_STREAM_DRAW;
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance));
    if (instances.size() > capacity_ || usage == Usage::Static) {
        capacity_ = usage == Usage::Static ? instances.size() : instances.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(MeshInstance)), nullptr, hint);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
}

MeshPass::MeshPass()
    : lit_(kVertexShader, kLitFragmentShader),
      shadow_(kVertexShader, kShadowFragmentShader),
      lit_uniforms_{
          lit_.uniform("u_view_projection"), lit_.uniform("u_place"),   lit_.uniform("u_eye"),   lit_.uniform("u_sun"),
          lit_.uniform("u_sun_colour"),      lit_.uniform("u_horizon"), lit_.uniform("u_shade"), lit_.uniform("u_haze"),
          lit_.uniform("u_shine"),           lit_.uniform("u_facade")},
      shadow_uniforms_{shadow_.uniform("u_view_projection"), shadow_.uniform("u_place"), shadow_.uniform("u_eye"),
                       shadow_.uniform("u_haze")},
      facade_(make_facade_texture_object()) {}

MeshPass::~MeshPass() {
    for (const MeshBuffers& m : meshes_) {
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
        glDeleteVertexArrays(1, &m.vertex_array);
    }
    glDeleteTextures(1, &facade_);
}

void MeshPass::upload_new_meshes(const MeshCatalogue& catalogue) {
    while (meshes_.size() < catalogue.size()) {
        const auto id = static_cast<MeshId>(meshes_.size());
        const Mesh& mesh = catalogue.mesh(id);
        MeshBuffers b;
        b.index_count = static_cast<GLsizei>(mesh.indices.size());
        b.shine = shine_of(catalogue.kind(id));
        glGenVertexArrays(1, &b.vertex_array);
        glBindVertexArray(b.vertex_array);
        glGenBuffers(1, &b.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        const auto vertex_attribute = [](GLuint location, GLint size, std::size_t offset) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<void*>(offset));
        };
        vertex_attribute(0, 3, offsetof(MeshVertex, position));
        vertex_attribute(1, 3, offsetof(MeshVertex, normal));
        vertex_attribute(2, 4, offsetof(MeshVertex, tint));
        vertex_attribute(3, 4, offsetof(MeshVertex, look));
        glGenBuffers(1, &b.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        for (GLuint a = kModelAttribute; a <= kExtrasAttribute; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
        meshes_.push_back(b);
    }
}

void MeshPass::begin(const View& view, const Lighting& light) {
    view_projection_ = view.view_projection;
    towards_sun_ = light.towards_sun;
    haze_start_ = light.haze_start;
    haze_end_ = light.haze_end;
    const glm::mat4 identity{1.0f};
    glUseProgram(lit_.id());
    glUniformMatrix4fv(lit_uniforms_.view_projection, 1, GL_FALSE, glm::value_ptr(view.view_projection));
    glUniformMatrix4fv(lit_uniforms_.place, 1, GL_FALSE, glm::value_ptr(identity));
    glUniform3fv(lit_uniforms_.eye, 1, glm::value_ptr(view.eye));
    glUniform3fv(lit_uniforms_.sun, 1, glm::value_ptr(light.towards_sun));
    glUniform3fv(lit_uniforms_.sun_colour, 1, glm::value_ptr(light.sun_colour));
    glUniform3fv(lit_uniforms_.horizon, 1, glm::value_ptr(light.horizon));
    glUniform3fv(lit_uniforms_.shade, 1, glm::value_ptr(light.shade));
    glUniform2f(lit_uniforms_.haze, light.haze_start, light.haze_end);
    glUniform1i(lit_uniforms_.facade, 0);
    glUseProgram(shadow_.id());
    glUniformMatrix4fv(shadow_uniforms_.view_projection, 1, GL_FALSE, glm::value_ptr(view.view_projection));
    glUniform3fv(shadow_uniforms_.eye, 1, glm::value_ptr(view.eye));
    glUniform2f(shadow_uniforms_.haze, light.haze_start, light.haze_end);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, facade_);
}

void MeshPass::draw_run(const MeshBuffers& mesh, const InstanceBuffer& buffer, std::size_t first, std::size_t count) {
    glBindVertexArray(mesh.vertex_array);
    glBindBuffer(GL_ARRAY_BUFFER, buffer.id());
    const std::size_t base = first * sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(
            kModelAttribute + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
            reinterpret_cast<void*>(base + offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
    glVertexAttribPointer(kColourAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, colour)));
    glVertexAttribPointer(kExtrasAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, extras)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

void MeshPass::draw_lit(const InstanceBatch& batch, const InstanceBuffer& buffer, Placement placement,
                        const MirrorFloor& mirror) {
    if (batch.runs.empty()) return;
    glUseProgram(lit_.id());
    glm::mat4 place{1.0f};
    if (placement == Placement::Mirrored) {
        // Upside down under the floor's top: the winding turns with it.
        place = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 2.0f * mirror.height, 0.0f)),
                           glm::vec3(1.0f, -1.0f, 1.0f));
        glFrontFace(GL_CW);
    }
    glUniformMatrix4fv(lit_uniforms_.place, 1, GL_FALSE, glm::value_ptr(place));
    for (const InstanceRun& run : batch.runs) {
        const MeshBuffers& mesh = meshes_[run.mesh];
        glUniform1f(lit_uniforms_.shine, mesh.shine);
        draw_run(mesh, buffer, run.first, run.count);
    }
    if (placement == Placement::Mirrored) {
        const glm::mat4 identity{1.0f};
        glUniformMatrix4fv(lit_uniforms_.place, 1, GL_FALSE, glm::value_ptr(identity));
        glFrontFace(GL_CCW);
    }
    glBindVertexArray(0);
}

void MeshPass::draw_shadows(const InstanceBatch& batch, const InstanceBuffer& buffer, float height) {
    if (batch.runs.empty()) return;
    glUseProgram(shadow_.id());
    // Every point slides along the sun's rays down to the plane y = height.
    const glm::vec3 l = towards_sun_;
    glm::mat4 flatten{1.0f};
    flatten[1] = glm::vec4(-l.x / l.y, 0.0f, -l.z / l.y, 0.0f);
    flatten[3] = glm::vec4(height * l.x / l.y, height, height * l.z / l.y, 1.0f);
    glUniformMatrix4fv(shadow_uniforms_.place, 1, GL_FALSE, glm::value_ptr(flatten));
    for (const InstanceRun& run : batch.runs)
        if (run.casts == ShadowCast::Yes) draw_run(meshes_[run.mesh], buffer, run.first, run.count);
    glBindVertexArray(0);
}

}  // namespace window
