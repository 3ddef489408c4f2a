#pragma once
// Draws the 2D picture over the world: rounded panels and tinted texts, batched
// by texture into as few calls as the order of the items allows (one, while the
// texts all lie in the text cache's atlas).
#include <vector>

#include "app/window/draw_list.h"
#include "app/window/gl_program.h"
#include "app/window/text_cache.h"

namespace window {

class UiPass {
public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    void draw(const DrawList& list, const CanvasPlacement& placement, int width, int height, TextCache& texts);

private:
    struct Vertex {
        glm::vec2 position;  // window pixels
        glm::vec2 uv;
        glm::vec4 colour;
        glm::vec2 local;  // pixels from the quad's centre
        glm::vec2 half_size;
        float radius;
    };
    struct Batch {
        GLuint texture;
        GLint first;
        GLsizei count;
    };
    void quad(const CanvasRect& pixels, glm::vec4 colour, float radius, const TextTexture& texture);

    GlProgram program_;
    GLint screen_;
    GLuint vertex_array_ = 0, buffer_ = 0;
    std::size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace window
