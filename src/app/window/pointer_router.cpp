/*
 * Turns one frame's pointer edges into button clicks and slider moves. Each frame, route() runs
 * release, slide and press in the order they happened, and the pressed button, the slider and its
 * rectangle carry over to later frames.
 */
#include "app/window/pointer_router.h"

#include <algorithm>

namespace window {

void PointerRouter::route(engine::World& world, const engine::Input& frame, const ScreenSize& screen) {
    const glm::vec2 at = screen.to_canvas(frame.pointer_position());
    const bool held = frame.pointer_held();
    // Both edges and held: let go and pressed again between two frames; both edges alone: a tap.
    if (frame.pointer_went_up() && held) release(world, at);
    if (frame.pointer_went_down()) {
        press(world, screen.to_canvas(frame.pointer_press_position()));
        if (sliding_) slide_to(at);
    } else if (held && sliding_) {
        slide_to(at);
    }
    if (frame.pointer_went_up() && !held) release(world, at);
}

void PointerRouter::press(engine::World& world, glm::vec2 canvas) {
    const PressTarget target = press_target(world, canvas);
    if (target.button && target.button->interactable) pressed_ = target.button;
    if (target.slider) {
        sliding_ = target.slider;
        slider_rect_ = target.rect;
        slide_to(canvas);
    }
}

void PointerRouter::release(engine::World& world, glm::vec2 canvas) {
    if (engine::Button* button = pressed_.get()) {
        // Cleared before the click runs, so its handler finds no button held.
        pressed_.reset();
        if (press_target(world, canvas).button == button) button->press();
    }
    pressed_.reset();
    sliding_.reset();
}

void PointerRouter::slide_to(glm::vec2 canvas) {
    // With the rectangle at x 100 and 200 wide, a pointer at 150 gives 0.25 and one at 350 is held
    // to 1.
    if (engine::Slider* slider = sliding_.get(); slider && slider_rect_.width > 0.0f)
        slider->set_value(std::clamp((canvas.x - slider_rect_.x) / slider_rect_.width, 0.0f, 1.0f));
}

}  // namespace window
