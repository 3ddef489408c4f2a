#pragma once
// Where a press of the mouse or a finger goes. Over a covering advert only its
// close button answers. Otherwise the UI canvas takes it (a button clicks when
// the press is let go over it, a slider follows the pointer) and the game sees it
// as its pointer too (the drag camera reads that).
#include <glm/vec2.hpp>

#include "app/window/advert_layer.h"
#include "app/window/canvas_layout.h"
#include "app/window/draw_list.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui.h"

namespace window {

// A pointer position, on the canvas and across the window (0..1, as the game reads it).
struct PointerAt {
    glm::vec2 canvas;
    glm::vec2 viewport;
};

class PointerRouter {
public:
    void down(engine::World& world, admediation::Simulation& ads, AdvertOverlay& overlay, PointerAt at);
    void move(engine::World& world, PointerAt at);
    void up(engine::World& world, PointerAt at);

    // The button held down, for its pressed look.
    PointerLook look() const { return {pressed_.handle()}; }

private:
    void slide_to(glm::vec2 canvas);

    bool held_ = false;  // by the game's pointer
    engine::Ref<engine::Button> pressed_;
    engine::Ref<engine::Slider> sliding_;
    CanvasRect slider_rect_;
};

}  // namespace window
