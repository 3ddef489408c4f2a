/*
 * Picks the back key's button by walking the canvas in drawing order and keeping the last match,
 * which is the topmost.
 */
#include "app/window/back_button.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/window/canvas_layout.h"

namespace window {

namespace {

// Names must match exactly, case included; their order here gives no priority.
constexpr std::array<std::string_view, 6> kBackNames{"Back", "Close", "No", "Resume", "Pause", "Exit"};

}  // namespace

engine::Button* back_button(engine::World& world) {
    engine::Button* found = nullptr;
    walk_canvas(world, [&](engine::GameObject& object, const CanvasRect&) {
        auto* button = object.get_component<engine::Button>();
        if (button && button->interactable && button->is_active_and_enabled() &&
            std::find(kBackNames.begin(), kBackNames.end(), object.name()) != kBackNames.end())
            found = button;
    });
    return found;
}

}  // namespace window
