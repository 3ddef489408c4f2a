#pragma once
// Draws the world's boxes in one instanced call, lit by one sun, fading into the sky.
#include <vector>

#include "app/window/gl_program.h"
#include "app/window/scene_boxes.h"

namespace window {

inline constexpr glm::vec3 kSkyColour{0.55f, 0.74f, 0.92f};

class BoxPass {
public:
    BoxPass();
    ~BoxPass();
    BoxPass(const BoxPass&) = delete;
    BoxPass& operator=(const BoxPass&) = delete;

    void draw(const SceneBoxes& boxes, const View& view);

private:
    // Points the instance attributes at the instance `first` of the buffer.
    void point_instances(std::size_t first);

    GlProgram program_;
    GLint view_projection_, eye_, sun_, sky_;
    GLuint vertex_array_ = 0, cube_ = 0, indices_ = 0, instances_ = 0;
    std::size_t capacity_ = 0;  // instances the instance buffer holds
};

}  // namespace window
