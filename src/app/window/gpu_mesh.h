#pragma once
// Meshes and their instances in GL buffers: a mesh's vertices and indices made once,
// instances filled whole each time, and the instance attributes pointed at a run of them.
#include <epoxy/gl.h>

#include <vector>

#include "app/window/meshes.h"
#include "app/window/scene_gathering.h"

namespace window {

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

// A mesh's vertex array, its vertex attributes at locations 0-3 (position, normal, tint,
// look) and its instances' at 4-9 (model, colour, extras), one step per instance.
struct GpuMesh {
    GLuint vertex_array = 0, vertices = 0, indices = 0;
    GLsizei index_count = 0;
};
GpuMesh upload_mesh(const Mesh& mesh);
void delete_mesh(const GpuMesh& mesh);

// Draws `count` instances of `mesh` from `buffer`, starting at instance `first`.
void draw_instances(const GpuMesh& mesh, const InstanceBuffer& buffer, std::size_t first, std::size_t count);

}  // namespace window
