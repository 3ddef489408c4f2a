/*
 * Fits the canvas to the window and finds what lies under a point, using the same walk as the
 * drawing, so a later visit means nearer the top.
 */
#include "app/window/canvas_layout.h"

#include <algorithm>

namespace window {

CanvasPlacement CanvasPlacement::fit(int width, int height) {
    CanvasPlacement placement;
    // The smaller ratio keeps the whole canvas visible; the spare space is split evenly. A
    // 1280x960 window gives scale 1 and offset (0, 120).
    placement.scale =
        std::min(static_cast<float>(width) / engine::kCanvasWidth, static_cast<float>(height) / engine::kCanvasHeight);
    placement.offset = {(static_cast<float>(width) - engine::kCanvasWidth * placement.scale) * 0.5f,
                        (static_cast<float>(height) - engine::kCanvasHeight * placement.scale) * 0.5f};
    return placement;
}

namespace {

bool catches_presses(const engine::GameObject& object) {
    return object.get_component<engine::Image>() || object.get_component<engine::Button>() ||
           object.get_component<engine::Slider>();
}

}  // namespace

std::optional<CanvasRect> canvas_rect_of(engine::World& world, const engine::GameObject& object) {
    std::optional<CanvasRect> found;
    walk_canvas(world, [&](engine::GameObject& o, const CanvasRect& rect) {
        if (&o == &object) found = rect;
    });
    return found;
}

PressTarget press_target(engine::World& world, glm::vec2 canvas_point) {
    engine::GameObject* top = nullptr;
    walk_canvas(world, [&](engine::GameObject& object, const CanvasRect& rect) {
        // Later hits overwrite earlier ones, leaving the topmost.
        if (rect.contains(canvas_point) && catches_presses(object)) top = &object;
    });
    PressTarget target;
    // Climbs to the nearest button or slider, so an image inside a button presses it. An image
    // with neither above it gives an empty target, even if it covers a button.
    for (engine::GameObject* o = top; o; o = o->parent()) {
        target.button = o->get_component<engine::Button>();
        target.slider = o->get_component<engine::Slider>();
        if (!target.button && !target.slider) continue;
        target.rect = canvas_rect_of(world, *o).value_or(CanvasRect{});
        break;
    }
    return target;
}

}  // namespace window
