#pragma once
// The on-screen driving controls held by fingers, read from each frame's input
// snapshot: each finger (the mouse is one more) holds the control under it, a finger
// sliding onto another control holds that one instead, and lifting it lets go.
// Several fingers hold several controls at once (steer and accelerate).
#include <cstdint>
#include <map>

#include "app/window/canvas_layout.h"
#include "platform/engine/input.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"
#include "platform/vehiclekit/touch_control.h"

namespace window {

class TouchHolds {
public:
    // The mouse's finger, when the window reports it as a touch too.
    static constexpr std::int64_t kMouse = -1;

    void route(engine::World& world, const engine::Input& frame, const ScreenSize& screen);

private:
    void hold(std::int64_t finger, vehiclekit::TouchControl* control);
    void release(std::int64_t finger);
    bool held_by_another(const vehiclekit::TouchControl* control, std::int64_t finger) const;

    // Every finger that is down, and the control it holds (none: it is on no control).
    std::map<std::int64_t, engine::Ref<vehiclekit::TouchControl>> held_;
};

// The shown, enabled touch control at a canvas point, topmost first; nullptr when none.
vehiclekit::TouchControl* touch_control_at(engine::World& world, glm::vec2 canvas);

}  // namespace window
