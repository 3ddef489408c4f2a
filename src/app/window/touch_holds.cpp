/*
 * Turns touches into set_held() calls, with held_ remembering each finger's control between
 * frames. A finger lets go only through a touch that is no longer held; one that just drops out of
 * the snapshot keeps its entry.
 */
#include "app/window/touch_holds.h"

namespace window {

vehiclekit::TouchControl* touch_control_at(engine::World& world, glm::vec2 canvas) {
    // The walk is not cut short: a later match replaces an earlier one, so the last one walked
    // wins.
    vehiclekit::TouchControl* found = nullptr;
    walk_canvas(world, [&](engine::GameObject& object, const CanvasRect& rect) {
        if (!rect.contains(canvas)) return;
        if (auto* control = object.get_component<vehiclekit::TouchControl>();
            control && control->is_active_and_enabled())
            found = control;
    });
    return found;
}

void TouchHolds::route(engine::World& world, const engine::Input& frame, const ScreenSize& screen) {
    for (const engine::Touch& touch : frame.touches()) {
        if (touch.held)
            hold(touch.finger, touch_control_at(world, screen.to_canvas(touch.position)));
        else
            release(touch.finger);
    }
}

bool TouchHolds::held_by_another(const vehiclekit::TouchControl* control, std::int64_t finger) const {
    for (const auto& [other, ref] : held_)
        if (other != finger && ref.get() == control) return true;
    return false;
}

void TouchHolds::hold(std::int64_t finger, vehiclekit::TouchControl* control) {
    engine::Ref<vehiclekit::TouchControl>& slot = held_[finger];
    vehiclekit::TouchControl* before = slot.get();
    slot = engine::Ref<vehiclekit::TouchControl>(control);
    // A control is let go only when no other finger is on it: with two fingers on one pedal,
    // sliding one off leaves it held.
    if (before && before != control && !held_by_another(before, finger)) before->set_held(false);
    // Again each frame: a control hidden and shown under a finger that stayed is held again.
    if (control) control->set_held(true);
}

void TouchHolds::release(std::int64_t finger) {
    const auto it = held_.find(finger);
    // A finger never seen down has nothing to let go.
    if (it == held_.end()) return;
    vehiclekit::TouchControl* before = it->second.get();
    held_.erase(it);
    if (before && !held_by_another(before, finger)) before->set_held(false);
}

}  // namespace window
