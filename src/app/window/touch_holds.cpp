#include "app/window/touch_holds.h"

#include "app/window/canvas_layout.h"

namespace window {

vehiclekit::TouchControl* touch_control_at(engine::World& world, glm::vec2 canvas) {
    vehiclekit::TouchControl* found = nullptr;
    walk_canvas(world, [&](engine::GameObject& object, const CanvasRect& rect) {
        if (!rect.contains(canvas)) return;
        if (auto* control = object.get_component<vehiclekit::TouchControl>();
            control && control->is_active_and_enabled())
            found = control;
    });
    return found;
}

bool TouchHolds::held_by_another(const vehiclekit::TouchControl* control, std::int64_t finger) const {
    for (const auto& [other, ref] : held_)
        if (other != finger && ref.get() == control) return true;
    return false;
}

void TouchHolds::hold(std::int64_t finger, vehiclekit::TouchControl* control) {
    engine::Ref<vehiclekit::TouchControl>& slot = held_[finger];
    vehiclekit::TouchControl* before = slot.get();
    if (before == control) return;
    slot = engine::Ref<vehiclekit::TouchControl>(control);
    if (before && !held_by_another(before, finger)) before->set_held(false);
    if (control) control->set_held(true);
}

void TouchHolds::press(engine::World& world, std::int64_t finger, glm::vec2 canvas) {
    hold(finger, touch_control_at(world, canvas));
}

void TouchHolds::move(engine::World& world, std::int64_t finger, glm::vec2 canvas) {
    if (held_.count(finger)) hold(finger, touch_control_at(world, canvas));
}

void TouchHolds::release(std::int64_t finger) {
    const auto it = held_.find(finger);
    if (it == held_.end()) return;
    vehiclekit::TouchControl* before = it->second.get();
    const bool shared = before && held_by_another(before, finger);
    held_.erase(it);
    if (before && !shared) before->set_held(false);
}

void TouchHolds::release_all() {
    while (!held_.empty()) release(held_.begin()->first);
}

}  // namespace window
