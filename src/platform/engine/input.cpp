#include "platform/engine/input.h"

namespace engine {

void Input::press_pointer(glm::vec2 position) {
    pending_down_ = true;
    pending_held_ = true;
    pending_position_ = position;
}

void Input::move_pointer(glm::vec2 position) { pending_position_ = position; }

void Input::release_pointer() {
    if (pending_held_) pending_up_ = true;
    pending_held_ = false;
}

void Input::set_key(const std::string& key, bool held) {
    if (held)
        keys_.insert(key);
    else
        keys_.erase(key);
}

void Input::begin_frame() {
    went_down_ = pending_down_;
    went_up_ = pending_up_;
    held_ = pending_held_;
    position_ = pending_position_;
    tilt_ = pending_tilt_;
    pending_down_ = pending_up_ = false;
}

}  // namespace engine
