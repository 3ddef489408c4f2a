#include "app/window/pointer_router.h"

#include <algorithm>

namespace window {

void PointerRouter::down(engine::World& world, admediation::Simulation& ads, AdvertOverlay& overlay, PointerAt at) {
    if (overlay.showing()) {
        if (AdvertOverlay::close_button().contains(at.canvas)) overlay.close(ads);
        return;
    }
    const PressTarget target = press_target(world, at.canvas);
    if (target.button && target.button->interactable) pressed_ = target.button;
    if (target.slider) {
        sliding_ = target.slider;
        slider_rect_ = target.rect;
        slide_to(at.canvas);
    }
    world.input().press_pointer(at.viewport);
    held_ = true;
}

void PointerRouter::move(engine::World& world, PointerAt at) {
    if (sliding_) slide_to(at.canvas);
    world.input().move_pointer(at.viewport);
}

void PointerRouter::up(engine::World& world, PointerAt at) {
    if (engine::Button* button = pressed_.get()) {
        pressed_.reset();
        if (press_target(world, at.canvas).button == button) button->press();
    }
    sliding_.reset();
    if (held_) {
        world.input().move_pointer(at.viewport);
        world.input().release_pointer();
        held_ = false;
    }
}

void PointerRouter::slide_to(glm::vec2 canvas) {
    if (engine::Slider* slider = sliding_.get(); slider && slider_rect_.width > 0.0f)
        slider->set_value(std::clamp((canvas.x - slider_rect_.x) / slider_rect_.width, 0.0f, 1.0f));
}

}  // namespace window
