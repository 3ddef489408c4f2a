#pragma once
// The flat 2D picture drawn over the world, in canvas units, back to front.
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

#include "app/window/canvas_layout.h"

namespace window {

enum class ItemKind { Panel, Text };

struct DrawItem {
    ItemKind kind = ItemKind::Panel;
    CanvasRect rect;
    glm::vec4 colour{1.0f};
    float corner_radius = 0.0f;  // panels only
    std::string_view text;       // texts only; lives until the frame is drawn
    float font_size = 0.0f;      // in canvas units
};

class DrawList {
public:
    void clear() { items_.clear(); }
    void panel(const CanvasRect& rect, glm::vec4 colour, float corner_radius = 0.0f) {
        items_.push_back({ItemKind::Panel, rect, colour, corner_radius, {}, 0.0f});
    }
    void text(const CanvasRect& rect, std::string_view text, float font_size, glm::vec4 colour) {
        if (!text.empty()) items_.push_back({ItemKind::Text, rect, colour, 0.0f, text, font_size});
    }
    const std::vector<DrawItem>& items() const { return items_; }

private:
    std::vector<DrawItem> items_;
};

// How the pointer changes the look of the widgets: the button held down, if any.
struct PointerLook {
    engine::Handle pressed_button;
};

// Refills `list` with the canvases' images, buttons, sliders and texts.
void collect_canvas(engine::World& world, const PointerLook& pointer, DrawList& list);

}  // namespace window
