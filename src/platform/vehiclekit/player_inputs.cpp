// How the player's controls become driving inputs.
#include <algorithm>

#include "platform/engine/world.h"
#include "platform/vehiclekit/touch_control.h"
#include "platform/vehiclekit/vehicle_kit.h"

namespace vehiclekit {

namespace {

// Sideways tilt, in g, that turns the wheels to full lock.
constexpr float kFullLockTilt = 0.5f;

}  // namespace

void VehicleKit::add_touch_control(TouchControl& control) { touch_controls_.emplace_back(control); }

void VehicleKit::remove_touch_control(TouchControl& control) {
    std::erase(touch_controls_, engine::Ref<TouchControl>(control));
}

DriveInputs VehicleKit::player_inputs(engine::World& world) const {
    using engine::Key;
    const engine::Input& input = world.input();
    bool left = input.key_held(Key::Left) || input.key_held(Key::A);
    bool right = input.key_held(Key::Right) || input.key_held(Key::D);
    bool accelerate = input.key_held(Key::Up) || input.key_held(Key::W);
    bool brake = input.key_held(Key::Down) || input.key_held(Key::S);
    for (const auto& ref : touch_controls_) {
        const TouchControl* control = ref.get();
        TouchAction action;
        if (!control || !control->held() || !TouchControl::parse(control->action, action)) continue;
        left = left || action == TouchAction::Left;
        right = right || action == TouchAction::Right;
        accelerate = accelerate || action == TouchAction::Accelerate;
        brake = brake || action == TouchAction::Brake;
    }
    DriveInputs inputs;
    inputs.throttle = accelerate ? 1.0f : 0.0f;
    inputs.brake = brake ? 1.0f : 0.0f;
    inputs.handbrake = input.key_held(Key::Space);
    // Keys steer in both modes: on a desktop they stand in for the tilt.
    inputs.steer = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    if (mobile_controller_ == MobileController::Tilt && inputs.steer == 0.0f)
        inputs.steer = std::clamp(input.tilt().x / kFullLockTilt, -1.0f, 1.0f);
    return inputs;
}

}  // namespace vehiclekit
