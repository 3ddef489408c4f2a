#include <glm/common.hpp>

#include "app/window/draw_list.h"

namespace window {

namespace {

glm::vec4 rgba(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// A button that cannot be pressed is drawn greyed and faded; one held down, darker.
glm::vec4 button_look(glm::vec4 colour, const engine::Button& button, const PointerLook& pointer) {
    if (!button.interactable || !button.is_active_and_enabled()) {
        const float grey = (colour.r + colour.g + colour.b) / 3.0f;
        return {glm::mix(glm::vec3(colour), glm::vec3(grey), 0.8f) * 0.8f, colour.a * 0.6f};
    }
    if (button.handle() == pointer.pressed_button) return {glm::vec3(colour) * 0.7f, colour.a};
    return colour;
}

constexpr float kButtonCorner = 10.0f;

void slider_knob(const CanvasRect& track, float value, DrawList& list) {
    const float size = track.height * 1.5f;
    list.panel({track.x + track.width * value - size * 0.5f, track.y + (track.height - size) * 0.5f, size, size},
               {0.96f, 0.96f, 0.98f, 1.0f}, size * 0.5f);
}

}  // namespace

void collect_canvas(engine::World& world, const PointerLook& pointer, DrawList& list) {
    const auto draw = [&](engine::GameObject& object, const CanvasRect& rect) {
        const auto* button = object.get_component<engine::Button>();
        const bool faded = button && (!button->interactable || !button->is_active_and_enabled());
        if (const auto* image = object.get_component<engine::Image>(); image && image->is_active_and_enabled()) {
            glm::vec4 colour = rgba(image->color);
            if (button) colour = button_look(colour, *button, pointer);
            CanvasRect filled = rect;
            filled.width *= image->fill_amount();
            list.panel(filled, colour, button ? kButtonCorner : 0.0f);
        }
        if (const auto* text = object.get_component<engine::Text>(); text && text->is_active_and_enabled()) {
            glm::vec4 colour = rgba(text->color);
            if (faded) colour.a *= 0.6f;
            list.text(rect, text->text, static_cast<float>(text->fontSize), colour);
        }
    };
    // A slider's knob sits on top of its fill, which is drawn as its child. A slider
    // that nothing listens to is a gauge (a progress bar): it has no knob to drag.
    const auto after_children = [&](engine::GameObject& object, const CanvasRect& rect) {
        const auto* slider = object.get_component<engine::Slider>();
        if (slider && slider->is_active_and_enabled() && !slider->onValueChanged.empty())
            slider_knob(rect, slider->value(), list);
    };
    walk_canvas(world, draw, after_children);
}

}  // namespace window
