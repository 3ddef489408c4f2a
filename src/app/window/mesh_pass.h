#pragma once
// Draws gathered meshes with GL: each mesh's buffers made once, instances in runs of one
// mesh, lit by the sun with the windows' texture; the same instances flattened into
// shadows, or mirrored under a show-room floor.
#include <epoxy/gl.h>

#include <glm/mat4x4.hpp>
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

class MeshPass {
public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Makes the buffers of meshes the catalogue gained since the last call.
    void upload_new_meshes(const MeshCatalogue& meshes);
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
        float shine = 0.0f;
    };
    void draw_run(const MeshBuffers& mesh, const InstanceBuffer& buffer, std::size_t first, std::size_t count);

    GlProgram lit_, shadow_;
    struct Uniforms {
        GLint view_projection, place, eye, sun, sun_colour, horizon, shade, haze, shine, facade;
    } lit_uniforms_;
    struct ShadowUniforms {
        GLint view_projection, place, eye, haze;
    } shadow_uniforms_;
    std::vector<MeshBuffers> meshes_;
    GLuint facade_ = 0;
    glm::mat4 view_projection_{1.0f};
    glm::vec3 towards_sun_{0.0f, 1.0f, 0.0f};
    float haze_start_ = 0.0f, haze_end_ = 1.0f;
};

}  // namespace window
