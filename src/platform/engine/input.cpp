#include "platform/engine/input.h"

#include <array>

namespace engine {

namespace {

constexpr std::array<std::string_view, kKeyCount> kKeyNames = {"left", "right", "up",    "down",   "w",    "a",
                                                               "s",    "d",     "space", "escape", "enter"};

}  // namespace

std::string_view key_name(Key key) { return kKeyNames[static_cast<std::size_t>(key)]; }

std::optional<Key> key_named(std::string_view name) {
    for (std::size_t i = 0; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

void Input::press_pointer(glm::vec2 position) {
    next_.pointer.press(0);
    next_.pointer_position = position;
}

void Input::begin_frame() {
    now_ = next_;
    next_.keys.clear_edges();
    next_.pointer.clear_edges();
}

}  // namespace engine
