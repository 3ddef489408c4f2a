#pragma once
// Draws gathered meshes with GL: each mesh's buffers made once, instances in runs of one
// mesh, lit by the sun with the windows' texture, or mirrored under a show-room floor.
#include <epoxy/gl.h>

#include <array>
#include <glm/mat4x4.hpp>
#include <vector>

#include "app/window/gl_program.h"
#include "app/window/gpu_mesh.h"
#include "app/window/lighting.h"
#include "app/window/scene_gathering.h"

namespace window {

struct View;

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

private:
    struct MeshBuffers {
        GpuMesh gpu;
        MeshLook look = MeshLook::Plain;
        float shine = 0.0f;
    };
    struct LitProgram {
        explicit LitProgram(MeshLook look);
        void begin(const View& view, const Lighting& lighting) const;
        GlProgram program;
        GLint view_projection, place, eye, sun, sun_colour, shade, horizon, haze, shine, facade;
    };

    std::array<LitProgram, 3> lit_;
    std::vector<MeshBuffers> meshes_;
    GLuint facade_ = 0;
    glm::mat4 view_projection_{1.0f};
    glm::vec3 eye_{0.0f};
};

}  // namespace window
