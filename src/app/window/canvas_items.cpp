#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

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

void dot(glm::vec2 centre, float size, glm::vec4 colour, DrawList& list) {
    list.panel({centre.x - size * 0.5f, centre.y - size * 0.5f, size, size}, colour, size * 0.5f);
}

// The UI draws rounded boxes only, so the arrow is a line of dots with a two-sided head,
// on a dark disc that keeps it readable over a bright sky.
void arrow(const CanvasRect& rect, const engine::Arrow& a, DrawList& list) {
    const float size = std::min(rect.width, rect.height);
    const glm::vec2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    dot(centre, size, {0.0f, 0.0f, 0.0f, 0.45f}, list);
    const float turn = glm::radians(a.angle);
    const glm::vec2 ahead{std::sin(turn), -std::cos(turn)}, side{std::cos(turn), std::sin(turn)};
    const glm::vec2 tip = centre + ahead * (size * 0.36f);
    const glm::vec4 colour = rgba(a.color);
    const float dot_size = size * 0.13f;
    constexpr int kShaftDots = 6, kHeadDots = 4;
    for (int i = 0; i < kShaftDots; ++i)
        dot(tip - ahead * (size * 0.11f * static_cast<float>(i)), dot_size, colour, list);
    for (int i = 1; i <= kHeadDots; ++i) {
        const float back = size * 0.075f * static_cast<float>(i);
        dot(tip - ahead * back + side * back, dot_size, colour, list);
        dot(tip - ahead * back - side * back, dot_size, colour, list);
    }
}

// Eight dots round a circle, the brightest one going round once a second.
void spinner(const CanvasRect& rect, const engine::Spinner& s, double seconds, DrawList& list) {
    constexpr int kDots = 8;
    const float size = std::min(rect.width, rect.height);
    const glm::vec2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    const int lit = static_cast<int>(std::fmod(seconds, 1.0) * kDots);
    for (int i = 0; i < kDots; ++i) {
        const float turn = glm::two_pi<float>() * static_cast<float>(i) / kDots;
        const int behind = (lit - i + kDots) % kDots;
        glm::vec4 colour = rgba(s.color);
        colour.a *= 1.0f - 0.11f * static_cast<float>(behind);
        dot(centre + glm::vec2(std::sin(turn), -std::cos(turn)) * (size * 0.38f), size * 0.2f, colour, list);
    }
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
        if (const auto* a = object.get_component<engine::Arrow>(); a && a->is_active_and_enabled())
            arrow(rect, *a, list);
        if (const auto* s = object.get_component<engine::Spinner>(); s && s->is_active_and_enabled())
            spinner(rect, *s, world.time().real_time, list);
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
