#pragma once
// Where UI objects sit on the 1280x720 reference canvas, shared by the drawing
// and by the pointer, so that what is pressed is what is drawn.
#include <glm/vec2.hpp>
#include <optional>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"

namespace window {

struct CanvasRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

// A slider shows its value by the width of its child of this name.
inline constexpr std::string_view kSliderFill = "Fill";

// How the reference canvas maps onto a window: one scale, centred.
struct CanvasPlacement {
    float scale = 1.0f;
    glm::vec2 offset{0.0f};

    static CanvasPlacement fit(int width, int height);
    glm::vec2 to_canvas(glm::vec2 window_pixel) const { return (window_pixel - offset) / scale; }
};

// The window that the game's viewport coordinates (0..1 across it) are taken on.
struct ScreenSize {
    int width = static_cast<int>(engine::kCanvasWidth);
    int height = static_cast<int>(engine::kCanvasHeight);

    glm::vec2 to_canvas(glm::vec2 viewport) const {
        return CanvasPlacement::fit(width, height)
            .to_canvas(viewport * glm::vec2(static_cast<float>(width), static_cast<float>(height)));
    }
};

namespace detail {

template <class F, class L>
void walk_ui(engine::GameObject& object, const CanvasRect& parent, float fill, F& visit, L& leave) {
    if (object.destroyed() || !object.active_self()) return;
    CanvasRect rect = parent;
    if (const auto* r = object.get_component<engine::UiRect>())
        rect = {parent.x + r->x, parent.y + r->y, r->width * fill, r->height};
    visit(object, rect);
    const auto* slider = object.get_component<engine::Slider>();
    for (const auto& child : object.children()) {
        const bool is_fill = slider && slider->is_active_and_enabled() && child->name() == kSliderFill;
        walk_ui(*child, rect, is_fill ? slider->value() : 1.0f, visit, leave);
    }
    leave(object, rect);
}

template <class F, class L>
void walk_scene_ui(engine::GameObject& object, F& visit, L& leave) {
    if (object.destroyed() || !object.active_self()) return;
    if (object.get_component<engine::Canvas>()) {
        walk_ui(object, CanvasRect{0.0f, 0.0f, engine::kCanvasWidth, engine::kCanvasHeight}, 1.0f, visit, leave);
        return;
    }
    for (const auto& child : object.children()) walk_scene_ui(*child, visit, leave);
}

}  // namespace detail

// Visits every UI object active in the hierarchy in drawing order (each canvas's
// objects depth first in file order, kept objects first) with its canvas rectangle;
// `leave` hears each object again once its children are done.
template <class F, class L>
void walk_canvas(engine::World& world, F&& visit, L&& leave) {
    for (const engine::Scene* scene : {&world.kept_scene(), &world.active_scene()})
        for (const auto& root : scene->roots()) detail::walk_scene_ui(*root, visit, leave);
}
template <class F>
void walk_canvas(engine::World& world, F&& visit) {
    walk_canvas(world, visit, [](engine::GameObject&, const CanvasRect&) {});
}

// The rectangle the object is drawn in; none when it is not shown.
std::optional<CanvasRect> canvas_rect_of(engine::World& world, const engine::GameObject& object);

// What a press at a canvas point lands on: the topmost image, button or slider there
// (texts let presses through), and the button or slider it belongs to, if any.
struct PressTarget {
    engine::Button* button = nullptr;
    engine::Slider* slider = nullptr;
    CanvasRect rect;  // the button's or slider's rectangle
};
PressTarget press_target(engine::World& world, glm::vec2 canvas_point);

}  // namespace window
