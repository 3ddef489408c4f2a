#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <set>
#include <string>

namespace engine {

// The primary pointer, keys and tilt as seen during one frame. Changes made
// between frames take effect at the start of the next frame (step 1).
class Input {
public:
    bool pointer_went_down() const { return went_down_; }
    bool pointer_went_up() const { return went_up_; }
    bool pointer_held() const { return held_; }
    glm::vec2 pointer_position() const { return position_; }  // viewport 0..1
    bool key_held(const std::string& key) const { return keys_.count(key) > 0; }
    glm::vec3 tilt() const { return tilt_; }

    // The device side: what happened since the last frame.
    void press_pointer(glm::vec2 position);
    void move_pointer(glm::vec2 position);
    void release_pointer();
    void set_key(const std::string& key, bool held);
    void set_tilt(glm::vec3 tilt) { pending_tilt_ = tilt; }

    // Applies the pending device state for the frame about to run.
    void begin_frame();

private:
    bool went_down_ = false, went_up_ = false, held_ = false;
    glm::vec2 position_{0.5f};
    glm::vec3 tilt_{0.0f};
    std::set<std::string> keys_;

    bool pending_down_ = false, pending_up_ = false, pending_held_ = false;
    glm::vec2 pending_position_{0.5f};
    glm::vec3 pending_tilt_{0.0f};
};

}  // namespace engine
