/*
 * Gathers device events between frames and hands the game a steady copy of them. Events change
 * only next_; begin_frame copies it to now_ and then clears the edges and drops lifted fingers
 * from next_. So a press or lift shows as an edge in one snapshot, while what is still held
 * carries over to the following ones.
 */
#include "platform/engine/input.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// In the order of Key: both lookups use the position here as the key's value.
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
    next_.press_position = position;
}

// Matches held touches only. A finger lifted and put down again within one gap gets a second
// entry, and the first keeps its went_up.
Touch* Input::touch(std::int64_t finger) {
    const auto it = std::find_if(next_.touches.begin(), next_.touches.end(),
                                 [finger](const Touch& t) { return t.finger == finger && t.held; });
    return it == next_.touches.end() ? nullptr : &*it;
}

void Input::press_touch(std::int64_t finger, glm::vec2 position) {
    if (Touch* held = touch(finger)) {
        held->position = position;  // the device missed the lift: the same finger again
        return;
    }
    next_.touches.push_back({finger, position, true, true, false});
}

void Input::move_touch(std::int64_t finger, glm::vec2 position) {
    if (Touch* held = touch(finger)) held->position = position;
}

void Input::release_touch(std::int64_t finger) {
    if (Touch* held = touch(finger)) {
        held->held = false;
        held->went_up = true;
    }
}

void Input::release_all_touches() {
    // Releasing changes flags but removes nothing, so the list can be walked meanwhile.
    for (Touch& t : next_.touches) release_touch(t.finger);
}

void Input::begin_frame() {
    now_ = next_;  // keeps the vectors' room: no allocation once the fingers were seen
    next_.keys.clear_edges();
    next_.pointer.clear_edges();
    std::erase_if(next_.touches, [](const Touch& t) { return !t.held; });
    for (Touch& t : next_.touches) t.went_down = false;
}

}  // namespace engine
