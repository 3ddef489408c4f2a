#pragma once
// Draws gathered meshes with GL: each mesh's buffers made once, instances in runs of one
// mesh, lit by the sun with the windows' texture; the same instances flattened into
// shadows, or mirrored under a show-room floor.
#include <epoxy/gl.h>

#include <array>
#include <glm/mat4x4.hpp>
#include <optional>
#include <vector>

#include "app/window/gl_program.h"
#include "app/window/lighting.h"
#include "app/window/scene_gathering.h"

namespace window {

struct View;

// One GL array buffer of instances, grown as needed and filled whole.
class InstanceBuffer {
public:
    InstanceBuffer();
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    enum class Usage { Static, Stream };
    void upload(const std::vector<MeshInstance>& instances, Usage usage);
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
    std::size_t capacity_ = 0;
};

enum class Placement { AsIs, Mirrored };
// Which lit program draws a mesh: each carries only what its surfaces need.
enum class MeshLook { Plain = 0, Windows = 1, Shiny = 2 };

class MeshPass {
public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Makes the buffers of meshes the catalogue gained since the last call.
    void upload_new_meshes(const MeshCatalogue& meshes);
    // Runs whose bounds the view does not see are left out until the next begin.
    void begin(const View& view, const Lighting& lighting);
    // Draws the batch's runs from its buffer, lit; mirrored under `mirror` when asked.
    void draw_lit(const InstanceBatch& batch, const InstanceBuffer& buffer, Placement placement = Placement::AsIs,
                  const MirrorFloor& mirror = {});
    // The runs that cast shadows, flattened onto the ground at `height` along the sun.
    void draw_shadows(const InstanceBatch& batch, const InstanceBuffer& buffer, float height);

private:
    struct MeshBuffers {
        GLuint vertex_array = 0, vertices = 0, indices = 0;
        GLsizei index_count = 0;
        MeshLook look = MeshLook::Plain;
        float shine = 0.0f;
        bool box_shadow = false;  // its shadow is its box's: the same on the ground, for fewer vertices
    };
    struct LitProgram {
        explicit LitProgram(MeshLook look);
        void begin(const View& view, const Lighting& lighting) const;
        GlProgram program;
        GLint view_projection, place, eye, sun, sun_colour, shade, horizon, haze, shine, facade;
    };
    void draw_run(const MeshBuffers& mesh, const InstanceBuffer& buffer, std::size_t first, std::size_t count);

    std::array<LitProgram, 3> lit_;
    GlProgram shadow_;
    struct ShadowUniforms {
        GLint view_projection, place, eye, haze;
    } shadow_uniforms_;
    std::vector<MeshBuffers> meshes_;
    std::optional<MeshId> box_;
    GLuint facade_ = 0;
    glm::vec3 towards_sun_{0.0f, 1.0f, 0.0f};
    glm::mat4 view_projection_{1.0f};
};

}  // namespace window
