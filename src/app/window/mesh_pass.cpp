/*
 * Draws batches of mesh instances with three variants of one lit shader, picked per mesh by its
 * look. upload_new_meshes has to run before a batch names a new mesh, because draw_lit uses the id
 * as an index into `meshes_`. begin comes next: it fills the uniforms of the three programs, keeps
 * the view for culling and binds the wall texture, and draw_lit relies on all of it. Mirrored
 * drawing changes the front-face rule and `u_place`, and puts both back before it returns.
 */
#include "app/window/mesh_pass.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "app/window/facade_texture.h"
#include "app/window/scene_view.h"

namespace window {

namespace {

// The lit programs share one source: LOOK 0 is a plain surface, 1 a wall with windows,
// 2 one that shines. Faces are flat and the sun is far, so the light of a face is the
// same all over it: it is worked out per vertex, and the fragments add only the
// windows, the shine and the haze, each program carrying only what it needs.
// `u_place` moves the world as a whole (mirrored under a floor).
const char* const kLitVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_tint;
layout(location = 3) in vec4 a_look;
layout(location = 4) in mat4 i_model;
layout(location = 8) in vec4 i_colour;
layout(location = 9) in vec4 i_extras;
uniform mat4 u_view_projection;
uniform mat4 u_place;
uniform vec3 u_eye;
uniform vec3 u_sun;  // towards the sun
uniform vec3 u_sun_colour;
uniform vec3 u_shade;
out vec4 v_colour;  // lit, with its alpha
out vec3 v_to_eye;
#if LOOK == 1
out vec3 v_light;
out vec3 v_facade;
#elif LOOK == 2
out vec3 v_normal;
#endif
void main() {
    vec3 scale = vec3(length(i_model[0].xyz), length(i_model[1].xyz), length(i_model[2].xyz));
    vec4 world = u_place * i_model * vec4(a_position, 1.0);
    // The inverse transpose of a rotation and scale: the normal divided by the scale twice.
    vec3 n = normalize(mat3(u_place) * mat3(i_model) * (a_normal / (scale * scale)));
    vec3 base = mix(a_tint.rgb, i_colour.rgb * a_tint.rgb, a_tint.a);
    vec3 light = u_shade * (0.5 + 0.15 * n.y) + u_sun_colour * (0.7 * max(dot(n, u_sun), 0.0));
    // Lamps glow in their own colour, whatever the sun.
    float glow = clamp(a_look.x + a_look.y * i_extras.x, 0.0, 1.0);
    light = mix(light, vec3(1.6) + 0.1 / max(base, vec3(0.05)), glow);
    v_colour = vec4(base * light, i_colour.a * a_look.w);
    v_to_eye = u_eye - world.xyz;
#if LOOK == 1
    // Bays about 3.2 m wide fitted to each wall, floors 3.3 m high; roofs and ledges have none.
    bool across_x = abs(a_normal.z) > 0.5;
    float width = across_x ? scale.x : scale.z;
    float along = across_x ? a_position.x : a_position.z;
    float bays = max(1.0, floor(width / 3.2 + 0.5));
    v_light = light * a_look.z;
    v_facade = vec3((along + 0.5) * bays + i_extras.z, (a_position.y + 0.5) * scale.y / 3.3 + floor(i_extras.z / 8.0),
                    i_extras.y);
#elif LOOK == 2
    v_normal = n;
#endif
    gl_Position = u_view_projection * world;
}
)";

// The wall branch needs v_light above zero, and the vertex shader multiplies v_light by look.z, so
// ledges and roofs painted with look.z 0 skip the texture. Dividing by 8 makes one repeat of the
// picture span 8 bays and 8 floors. Haze is mixed in last so that it covers windows and shine too,
// and it leaves alpha alone.
const char* const kLitFragmentShader = R"(
in vec4 v_colour;
in vec3 v_to_eye;
#if LOOK == 1
in vec3 v_light;
in vec3 v_facade;
uniform sampler2DArray u_facade;
#elif LOOK == 2
in vec3 v_normal;
uniform vec3 u_sun;
uniform vec3 u_sun_colour;
uniform float u_shine;
#endif
uniform vec3 u_horizon;
uniform vec2 u_haze;  // where it starts and where it is whole, metres from the eye
out vec4 o_colour;
void main() {
    vec3 lit = v_colour.rgb;
    float distance = length(v_to_eye);
#if LOOK == 1
    // A window pane keeps its own colour; the wall around it takes the building's.
    if (v_light.x > 0.0) {
        vec4 wall = texture(u_facade, vec3(v_facade.xy / 8.0, v_facade.z));
        lit = mix(wall.rgb * v_light, lit * wall.rgb, wall.a);
    }
#elif LOOK == 2
    // Glass, paint and water mirror the sun, and the sky towards the horizon.
    vec3 n = normalize(v_normal);
    vec3 e = v_to_eye / distance;
    float highlight = pow(max(dot(reflect(-u_sun, n), e), 0.0), 48.0);
    lit += u_sun_colour * (highlight * u_shine);
    float grazing = 1.0 - max(dot(n, e), 0.0);
    lit = mix(lit, u_horizon, u_shine * 0.25 * grazing * grazing * grazing);
#endif
    float haze = smoothstep(u_haze.x, u_haze.y, distance);
    o_colour = vec4(mix(lit, u_horizon, haze), v_colour.a);
}
)";

// How much of the sun each kind mirrors; 0 for a matt one.
float shine_of(engine::MeshKind kind) {
    // A value above zero also moves the kind to the Shiny program, through look_of.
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
        default:
            return 0.0f;
    }
}

MeshLook look_of(engine::MeshKind kind) {
    // Windows win over shine: the LOOK 1 shader has no shine code, so a value for Building in
    // shine_of would have no effect.
    if (kind == engine::MeshKind::Building) return MeshLook::Windows;
    return shine_of(kind) > 0.0f ? MeshLook::Shiny : MeshLook::Plain;
}

std::string lit_source(const char* source, MeshLook look) {
    // Windows gives "#define LOOK 1", so the numbers of MeshLook have to match the #if lines in
    // both shaders.
    return "#define LOOK " + std::to_string(static_cast<int>(look)) + "\n" + source;
}

GLuint make_facade_texture_object() {
    const FacadeTexture t = make_facade_texture();
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D_ARRAY, id);
    // The depth counts layers, one per style. Smaller pictures are made within a layer, so styles
    // never blend into each other.
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, FacadeTexture::kSide, FacadeTexture::kSide, FacadeTexture::kStyles,
                 0, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    // The nearest of the smaller pictures: blending two costs a software renderer more than it shows.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Wall coordinates run past 1 and need the repeat: 20 bays with no offset end at 20 / 8 = 2.5
    // pictures.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    return id;
}

}  // namespace

MeshPass::LitProgram::LitProgram(MeshLook look)
    : program(lit_source(kLitVertexShader, look).c_str(), lit_source(kLitFragmentShader, look).c_str()),
      view_projection(program.uniform("u_view_projection")),
      place(program.uniform("u_place")),
      eye(program.uniform("u_eye")),
      sun(program.uniform("u_sun")),
      sun_colour(program.uniform("u_sun_colour")),
      shade(program.uniform("u_shade")),
      horizon(program.uniform("u_horizon")),
      haze(program.uniform("u_haze")),
      shine(program.uniform("u_shine")),
      facade(program.uniform("u_facade")) {}

void MeshPass::LitProgram::begin(const View& view, const Lighting& light) const {
    const glm::mat4 identity{1.0f};
    // glUniform calls write to the program in use, so this has to come first.
    glUseProgram(program.id());
    glUniformMatrix4fv(view_projection, 1, GL_FALSE, glm::value_ptr(view.view_projection));
    glUniformMatrix4fv(place, 1, GL_FALSE, glm::value_ptr(identity));
    glUniform3fv(eye, 1, glm::value_ptr(view.eye));
    glUniform3fv(sun, 1, glm::value_ptr(light.towards_sun));
    glUniform3fv(sun_colour, 1, glm::value_ptr(light.sun_colour));
    glUniform3fv(shade, 1, glm::value_ptr(light.shade));
    glUniform3fv(horizon, 1, glm::value_ptr(light.horizon));
    glUniform2f(haze, light.haze_start, light.haze_end);
    // The 0 is the texture unit to which MeshPass::begin binds the array. Only the Windows variant
    // declares this sampler; GL ignores a write to location -1, its answer for a name a program
    // lacks.
    glUniform1i(facade, 0);
}

// The programs stand in the order of MeshLook's numbers, since draw_lit picks one by that index.
// Making and deleting these objects needs a current GL context.
MeshPass::MeshPass()
    : lit_{LitProgram(MeshLook::Plain), LitProgram(MeshLook::Windows), LitProgram(MeshLook::Shiny)},
      facade_(make_facade_texture_object()) {}

MeshPass::~MeshPass() {
    for (const MeshBuffers& m : meshes_) delete_mesh(m.gpu);
    glDeleteTextures(1, &facade_);
}

void MeshPass::upload_new_meshes(const MeshCatalogue& catalogue) {
    // Ids never shift, so the missing meshes are the catalogue's tail: with 5 uploaded and 7
    // known, ids 5 and 6 are added. Calls must keep to one catalogue, or ids would name the wrong
    // buffers.
    while (meshes_.size() < catalogue.size()) {
        const auto id = static_cast<MeshId>(meshes_.size());
        const engine::MeshKind kind = catalogue.kind(id);
        meshes_.push_back({upload_mesh(catalogue.mesh(id)), look_of(kind), shine_of(kind)});
    }
}

void MeshPass::begin(const View& view, const Lighting& light) {
    view_projection_ = view.view_projection;
    eye_ = view.eye;
    // Uniform values belong to a program, so each variant needs its own copy.
    for (const LitProgram& lit : lit_) lit.begin(view, light);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, facade_);
}

void MeshPass::draw_lit(const InstanceBatch& batch, const InstanceBuffer& buffer, Placement placement,
                        const MirrorFloor& mirror) {
    // Leaving before any state is changed means there is nothing to put back.
    if (batch.runs.empty()) return;
    // For a mirrored batch this becomes y -> 2 * height - y, the flip applied before the shift:
    // with the floor at 0.5, a point at y = 2 lands at -1.
    glm::mat4 place{1.0f};
    if (placement == Placement::Mirrored) {
        // Upside down under the floor's top: the winding turns with it.
        place = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 2.0f * mirror.height, 0.0f)),
                           glm::vec3(1.0f, -1.0f, 1.0f));
        glFrontFace(GL_CW);
        for (const LitProgram& lit : lit_) {
            glUseProgram(lit.program.id());
            glUniformMatrix4fv(lit.place, 1, GL_FALSE, glm::value_ptr(place));
        }
    }
    // Starts as null so that the first run drawn selects its program, whatever was in use before.
    const LitProgram* in_use = nullptr;
    // Mirrored things stand below the floor, where the view's box does not look for them.
    const bool cull = placement == Placement::AsIs;
    for (std::size_t i = 0; i < batch.runs.size(); ++i) {
        // An empty order draws the runs as they lie; otherwise it has to hold an index for each
        // run.
        const InstanceRun& run = batch.runs[batch.order.empty() ? i : batch.order[i]];
        if (cull && (!run.bounds.seen_by(view_projection_) || run.bounds.distance_from(eye_) > run.reach)) continue;
        // Roofs are left out while the eye is below them (upside down, the mirrored world has none).
        const MeshBuffers& mesh = meshes_[cull && eye_.y < run.lowest_top ? run.from_below : run.mesh];
        const LitProgram& lit = lit_[static_cast<std::size_t>(mesh.look)];
        if (&lit != in_use) {
            glUseProgram(lit.program.id());
            in_use = &lit;
        }
        // Set for each run, because meshes of different shine share this program: a cabin's 0.9
        // would otherwise stay on for a car body's 0.6.
        if (mesh.look == MeshLook::Shiny) glUniform1f(lit.shine, mesh.shine);
        draw_instances(mesh.gpu, buffer, run.first, run.count);
    }
    // Batches placed as they are never set `u_place` themselves, so a mirror left in place would
    // turn the next one upside down.
    if (placement == Placement::Mirrored) {
        const glm::mat4 identity{1.0f};
        for (const LitProgram& lit : lit_) {
            glUseProgram(lit.program.id());
            glUniformMatrix4fv(lit.place, 1, GL_FALSE, glm::value_ptr(identity));
        }
        glFrontFace(GL_CCW);
    }
    // With no vertex array bound, later attribute or index-buffer calls cannot alter the last
    // mesh's.
    glBindVertexArray(0);
}

}  // namespace window
