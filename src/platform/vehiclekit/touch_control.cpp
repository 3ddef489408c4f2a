/*
 * Ties an on-screen control to the world's VehicleKit for as long as it is enabled: enabling adds
 * it, disabling ends any hold and removes it. The action is kept as text, and the blueprint check
 * uses parse() to report names that match no TouchAction.
 */
#include "platform/vehiclekit/touch_control.h"

#include "platform/engine/world.h"
#include "platform/vehiclekit/blueprint_checks.h"
#include "platform/vehiclekit/vehicle_kit.h"

namespace vehiclekit {

void TouchControl::describe(engine::TypeBuilder<TouchControl>& type) {
    type.field("action", &TouchControl::action)
        .property("held", &TouchControl::held, &TouchControl::set_held)
        .check([](const engine::ObjectBlueprint&, const engine::ComponentBlueprint& c,
                  std::vector<engine::BlueprintProblem>& problems) {
            const engine::Value* v = c.value_of("action");
            const auto* text = v ? std::get_if<std::string>(v) : nullptr;
            TouchAction action;
            // An action that is absent or not text raises no problem in this check.
            if (text && !parse(*text, action))
                problems.push_back({"/fields/action", "expected \"left\", \"right\", \"accelerate\" or \"brake\""});
        });
}

void TouchControl::on_enable() { VehicleKit::of(world()).add_touch_control(*this); }

void TouchControl::on_disable() {
    // set_held() tests the enabled state only when it is called, so a hold in progress has to be
    // ended here.
    held_ = false;
    VehicleKit::of(world()).remove_touch_control(*this);
}

// The match is exact, including case; on false, `action` is left as it was.
bool TouchControl::parse(std::string_view text, TouchAction& action) {
    static constexpr std::pair<std::string_view, TouchAction> names[] = {{"left", TouchAction::Left},
                                                                         {"right", TouchAction::Right},
                                                                         {"accelerate", TouchAction::Accelerate},
                                                                         {"brake", TouchAction::Brake}};
    for (const auto& [name, value] : names)
        if (name == text) {
            action = value;
            return true;
        }
    return false;
}

}  // namespace vehiclekit
