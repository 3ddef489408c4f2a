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
#include "app/window/scene_gathering.h"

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
    // The casters' shadows, `buffer` holding their instances; each shape in one draw, when the view may see it.
    void draw(const ShadowCasters& casters, const InstanceBuffer& buffer);

private:
    struct Shape {
        explicit Shape(ShadowShape shape);
        GlProgram program;
        GLint view_projection, sun, height, eye, haze;
        GpuMesh mesh;
    };
    void draw_shape(const Shape& shape, const Bounds& bounds, const InstanceBuffer& buffer, std::size_t first,
                    std::size_t count);

    std::array<Shape, 2> shapes_;
    glm::vec3 towards_sun_{0.0f, 1.0f, 0.0f};
    glm::mat4 view_projection_{1.0f};
    float height_ = 0.0f;
};

}  // namespace window
