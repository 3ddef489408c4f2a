#pragma once
// What the game's pointer does to the UI canvas, read from each frame's input
// snapshot: a press picks the button or slider under it, a slider follows the
// pointer while it is held, and letting go over the pressed button clicks it.
#include <glm/vec2.hpp>

#include "app/window/canvas_layout.h"
#include "app/window/draw_list.h"
#include "platform/engine/input.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui.h"

namespace window {

class PointerRouter {
public:
    void route(engine::World& world, const engine::Input& frame, const ScreenSize& screen);

    // The button held down, for its pressed look.
    PointerLook look() const { return {pressed_.handle()}; }

private:
    void press(engine::World& world, glm::vec2 canvas);
    void release(engine::World& world, glm::vec2 canvas);
    void slide_to(glm::vec2 canvas);

    engine::Ref<engine::Button> pressed_;
    engine::Ref<engine::Slider> sliding_;
    CanvasRect slider_rect_;
};

}  // namespace window
