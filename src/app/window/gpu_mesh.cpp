/*
 * Puts meshes and instances into GL buffers and draws runs of instances. upload_mesh records a
 * mesh's own attributes in its vertex array but only switches the instance attributes on;
 * draw_instances points those at a buffer before each draw, so one mesh can be drawn from
 * different buffers. All of it needs a current context.
 */
#include "app/window/gpu_mesh.h"

#include <cstddef>

namespace window {

namespace {

// A 4x4 matrix takes four attribute locations, one for each column, so the model fills 4 to 7 and
// the colour comes at 8.
constexpr GLuint kModelAttribute = 4, kColourAttribute = 8, kExtrasAttribute = 9;

}  // namespace

InstanceBuffer::InstanceBuffer() { glGenBuffers(1, &id_); }

InstanceBuffer::~InstanceBuffer() { glDeleteBuffers(1, &id_); }

void InstanceBuffer::upload(const std::vector<MeshInstance>& instances, Usage usage) {
    // With nothing to upload the buffer keeps its old contents, so the caller must draw none of
    // them.
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, id_);
    const GLenum hint = usage == Usage::Static ? GL_STATIC_DRAW : GL_STREAM_DRAW;
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance));
    if (instances.size() > capacity_ || usage == Usage::Static) {
        // A stream gets room to grow: 100 instances in a new buffer reserve 200, and later uploads
        // of up to 200 reuse that storage. Static data is given exactly its size every time.
        capacity_ = usage == Usage::Static ? instances.size() : instances.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(MeshInstance)), nullptr, hint);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
}

GpuMesh upload_mesh(const Mesh& mesh) {
    GpuMesh b;
    b.index_count = static_cast<GLsizei>(mesh.indices.size());
    glGenVertexArrays(1, &b.vertex_array);
    glBindVertexArray(b.vertex_array);
    glGenBuffers(1, &b.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    const auto vertex_attribute = [](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offset));
    };
    vertex_attribute(0, 3, offsetof(MeshVertex, position));
    vertex_attribute(1, 3, offsetof(MeshVertex, normal));
    vertex_attribute(2, 4, offsetof(MeshVertex, tint));
    vertex_attribute(3, 4, offsetof(MeshVertex, look));
    glGenBuffers(1, &b.indices);
    // The vertex array remembers this binding, so it must still be bound here, and the index
    // buffer must not be unbound before it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    for (GLuint a = kModelAttribute; a <= kExtrasAttribute; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return b;
}

// The struct keeps its old names, so the mesh must not be drawn or deleted again afterwards.
void delete_mesh(const GpuMesh& mesh) {
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
    glDeleteVertexArrays(1, &mesh.vertex_array);
}

void draw_instances(const GpuMesh& mesh, const InstanceBuffer& buffer, std::size_t first, std::size_t count) {
    glBindVertexArray(mesh.vertex_array);
    glBindBuffer(GL_ARRAY_BUFFER, buffer.id());
    // The draw call has no parameter for a first instance, so the pointers are moved instead: with
    // first = 3, every instance attribute starts three MeshInstances into the buffer.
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

}  // namespace window
