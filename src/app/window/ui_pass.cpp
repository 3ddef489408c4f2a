/*
 * Turns a draw list into textured quads and draws them with one shader program. draw() scales each
 * item from canvas units to window pixels, and quad() adds six vertices and starts a batch when
 * the texture changes; the vertices are then uploaded together and drawn batch by batch. Panels
 * and texts share the shader, since a panel samples the cache's white spot.
 */
#include "app/window/ui_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/common.hpp>

namespace window {

namespace {

// Maps window pixels, with y going down, to clip space, with y going up: in an 800 x 600 window
// (200, 150) becomes (-0.5, 0.5).
const char* const kVertexShader = R"(layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in vec2 a_local;
layout(location = 4) in vec2 a_half_size;
layout(location = 5) in float a_radius;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_colour;
out vec2 v_local;
flat out vec2 v_half_size;
flat out float v_radius;
void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    v_local = a_local;
    v_half_size = a_half_size;
    v_radius = a_radius;
    gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// `outside` is the distance in pixels to the rounded outline, negative inside, and alpha fades
// over one pixel across it. With half size (50, 20) and radius 10, the edge point (50, 0) gives 0
// and half alpha, while the corner (50, 20) gives about 4.1 and vanishes. Radius 0 skips this, as
// for texts.
const char* const kFragmentShader = R"(in vec2 v_uv;
in vec4 v_colour;
in vec2 v_local;
flat in vec2 v_half_size;
flat in float v_radius;
uniform sampler2D u_texture;
out vec4 o_colour;
void main() {
    vec4 colour = v_colour * texture(u_texture, v_uv);
    if (v_radius > 0.0) {
        vec2 q = abs(v_local) - v_half_size + vec2(v_radius);
        float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_radius;
        colour.a *= clamp(0.5 - outside, 0.0, 1.0);
    }
    o_colour = colour;
}
)";

}  // namespace

UiPass::UiPass() : program_(kVertexShader, kFragmentShader), screen_(program_.uniform("u_screen")) {
    glGenVertexArrays(1, &vertex_array_);
    glBindVertexArray(vertex_array_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, uv));
    attribute(2, 4, offsetof(Vertex, colour));
    attribute(3, 2, offsetof(Vertex, local));
    attribute(4, 2, offsetof(Vertex, half_size));
    attribute(5, 1, offsetof(Vertex, radius));
    glBindVertexArray(0);

    // glUniform1i sets the program in use, so it must be bound first; unit 0 is the one draw()
    // activates.
    glUseProgram(program_.id());
    glUniform1i(program_.uniform("u_texture"), 0);
}

UiPass::~UiPass() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertex_array_);
}

// Only the last batch is extended, because blended items must keep their order: textures A, A, B,
// A make three batches.
void UiPass::quad(const CanvasRect& r, glm::vec4 colour, float radius, const TextTexture& texture) {
    if (batches_.empty() || batches_.back().texture != texture.texture)
        batches_.push_back({texture.texture, static_cast<GLint>(vertices_.size()), 0});
    const glm::vec2 half{r.width * 0.5f, r.height * 0.5f};
    // A radius over half the shorter side would break the outline: a 100 x 10 bar asking for 20
    // gets 5.
    radius = std::min({radius, half.x, half.y});
    const auto corner = [&](float u, float v) {
        vertices_.push_back({{r.x + u * r.width, r.y + v * r.height},
                             glm::mix(texture.uv_low, texture.uv_high, glm::vec2(u, v)),
                             colour,
                             {(u - 0.5f) * r.width, (v - 0.5f) * r.height},
                             half,
                             radius});
    };
    corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 0), corner(1, 1), corner(0, 1);
    batches_.back().count += 6;
}

void UiPass::draw(const DrawList& list, const CanvasPlacement& placement, int width, int height, TextCache& texts) {
    vertices_.clear();
    batches_.clear();
    const float s = placement.scale;
    for (const DrawItem& item : list.items()) {
        const CanvasRect px{placement.offset.x + item.rect.x * s, placement.offset.y + item.rect.y * s,
                            item.rect.width * s, item.rect.height * s};
        if (item.kind == ItemKind::Panel) {
            if (px.width > 0.0f && px.height > 0.0f && item.colour.a > 0.0f)
                quad(px, item.colour, item.corner_radius * s, texts.white());
            continue;
        }
        // Asked for in window pixels, so glyphs are rendered at their final size: font size 20 at
        // scale 1.5 is rendered at 30.
        const TextTexture* text = texts.get(item.text, static_cast<int>(std::lround(item.font_size * s)),
                                            static_cast<int>(px.width), static_cast<int>(px.height));
        if (!text) continue;
        // Centred in its box, shrunk to fit when it is still too wide or tall.
        const float fit = std::min({1.0f, px.width / static_cast<float>(text->width),
                                    std::max(px.height, 1.0f) * 1.4f / static_cast<float>(text->height)});
        const float w = static_cast<float>(text->width) * fit, h = static_cast<float>(text->height) * fit;
        // Whole-pixel corners keep an unshrunk text's texels on the pixels, so linear filtering
        // does not blur it.
        quad({std::round(px.x + (px.width - w) * 0.5f), std::round(px.y + (px.height - h) * 0.5f), w, h}, item.colour,
             0.0f, *text);
    }
    texts.end_frame();
    if (vertices_.empty()) return;

    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    if (vertices_.size() > capacity_) {
        // Counted in vertices, with room to spare so that a slowly growing UI does not reallocate
        // each frame.
        capacity_ = vertices_.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
    glUseProgram(program_.id());
    glUniform2f(screen_, static_cast<float>(width), static_cast<float>(height));
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& b : batches_) {
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace window
