/*
 * Presses the back button first, then hands the same snapshot to the pointer and the touch
 * controls.
 */
#include "app/window/ui_input.h"

#include "app/window/back_button.h"

namespace window {

void UiInput::route(const engine::Input& frame) {
    if (frame.key_went_down(engine::Key::Escape))
        if (engine::Button* button = back_button(world_)) button->press();
    pointer_.route(world_, frame, screen_);
    touches_.route(world_, frame, screen_);
}

}  // namespace window
