#pragma once
// The sun's shadows as a software renderer can afford them: a soft blob under each car
// (and tree, and pickup), the dark outline of its box beside each building, both on the
// ground's plane. A few triangles a caster, where drawing the casters again would cost
// all of theirs. Each pixel is darkened once, by the stencil.
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "app/window/gl_program.h"
#include "app/window/gpu_mesh.h"
#include "app/window/lighting.h"
#include "app/window/mesh_catalogue.h"

namespace window {

struct View;

class ShadowPass {
public:
    ShadowPass();
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    // Shadows until the next begin lie on the plane y = `height`.
    void begin(const View& view, const Lighting& lighting, float height);
    // The shadows of the batch's casting runs that the view may see.
    void draw(const InstanceBatch& batch, const InstanceBuffer& buffer, const MeshCatalogue& meshes);

private:
    struct Shape {
        explicit Shape(ShadowShape shape);
        GlProgram program;
        GLint view_projection, sun, height, eye, haze;
        GpuMesh mesh;
    };
    Shape& shape(ShadowShape s) { return s == ShadowShape::Blob ? shapes_[0] : shapes_[1]; }

    std::array<Shape, 2> shapes_;
    glm::vec3 towards_sun_{0.0f, 1.0f, 0.0f};
    glm::mat4 view_projection_{1.0f};
    float height_ = 0.0f;
};

}  // namespace window
