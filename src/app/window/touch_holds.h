#pragma once
// The on-screen driving controls held by fingers: each finger (or the mouse) holds the
// control under it, a finger sliding onto another control holds that one instead, and
// lifting it lets go. Several fingers hold several controls at once (steer and accelerate).
#include <cstdint>
#include <glm/vec2.hpp>
#include <map>

#include "platform/engine/ref.h"
#include "platform/engine/world.h"
#include "platform/vehiclekit/touch_control.h"

namespace window {

class TouchHolds {
public:
    // The mouse holds controls as one more finger.
    static constexpr std::int64_t kMouse = -1;

    void press(engine::World& world, std::int64_t finger, glm::vec2 canvas);
    void move(engine::World& world, std::int64_t finger, glm::vec2 canvas);
    void release(std::int64_t finger);
    // Every finger lets go (the window went to the background).
    void release_all();

private:
    void hold(std::int64_t finger, vehiclekit::TouchControl* control);
    bool held_by_another(const vehiclekit::TouchControl* control, std::int64_t finger) const;

    // Every finger that is down, and the control it holds (none: it is on no control).
    std::map<std::int64_t, engine::Ref<vehiclekit::TouchControl>> held_;
};

// The shown, enabled touch control at a canvas point, topmost first; nullptr when none.
vehiclekit::TouchControl* touch_control_at(engine::World& world, glm::vec2 canvas);

}  // namespace window
