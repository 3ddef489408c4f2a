/*
 * Translates SDL events into presses of the engine's keys and hands the game a tilt. handle looks
 * an input up in the player's Controls, turns the control into a key with key_of and sets it in
 * keys_ under its source, keyboard or gamepad. update_tilt reads the same keys_ when no
 * accelerometer is open, so a turn's events have to be handled first for its tilt to reflect them.
 */
#include "app/window/devices.h"

#include <algorithm>

namespace window {

namespace {

constexpr Sint16 kStickDeadZone = 12000;
constexpr Sint16 kTriggerPressed = 8000;
constexpr float kEmulatedTilt = 0.5f;  // g, while a steering key is held
constexpr float kGravity = 9.80665f;   // SDL reports m/s^2

}  // namespace

Devices::Devices(engine::Input& input, Controls controls)
    : input_(input), controls_(std::move(controls)), keys_(input) {
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    // Stops at the first accelerometer that opens; one that fails to open leaves the pointer null
    // and the search goes on.
    for (int i = 0; i < SDL_NumSensors() && !accelerometer_; ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = SDL_SensorOpen(i);
    // Pads already plugged in arrive as device-added events.
}

// Pads and sensor are closed before the subsystems they belong to are quit. The flags match the
// constructor's, since SDL counts the starts of each subsystem.
Devices::~Devices() {
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

bool Devices::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const auto control = controls_.for_key(event.key.keysym.sym))
                keys_.set(KeySource::Keyboard, key_of(*control), event.type == SDL_KEYDOWN);
            // True for an unbound key as well: the result says whose event it was, not whether it
            // did anything.
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, fit for opening the pad; in the removed event it is
            // an instance id, hence the comparison through the joystick below.
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) pads_.push_back(pad);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(pads_, [&](SDL_GameController* pad) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != event.cdevice.which) return false;
                SDL_GameControllerClose(pad);
                return true;
            });
            return true;
        case SDL_CONTROLLERAXISMOTION:
            pad_axis(event.caxis);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            pad_button(event.cbutton);
            return true;
        default:
            return false;
    }
}

// An axis holds the control of the way it is pushed past its dead zone, and lets go of
// the other way's.
void Devices::pad_axis(const SDL_ControllerAxisEvent& axis) {
    const bool trigger = axis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    const Sint16 dead_zone = trigger ? kTriggerPressed : kStickDeadZone;
    const auto hold = [&](PadInput::Kind way, bool pushed) {
        if (const auto control = controls_.for_pad({way, axis.axis}))
            keys_.set(KeySource::Gamepad, key_of(*control), pushed);
    };
    // Both ways are set on each event. A stick at -15000 presses the control below and releases
    // the one above; at -5000, inside the zone of 12000, both are released.
    hold(PadInput::Kind::AxisBelow, axis.value < -dead_zone);
    hold(PadInput::Kind::AxisAbove, axis.value > dead_zone);
}

void Devices::pad_button(const SDL_ControllerButtonEvent& button) {
    if (const auto control = controls_.for_pad({PadInput::Kind::Button, button.button}))
        keys_.set(KeySource::Gamepad, key_of(*control), button.state == SDL_PRESSED);
}

void Devices::update_tilt() {
    if (accelerometer_) {
        float data[3] = {};
        // A failed read sends no tilt this frame, and the return below keeps the steering keys
        // from standing in for an open sensor.
        if (SDL_SensorGetData(accelerometer_, data, 3) == 0)
            input_.set_tilt({data[0] / kGravity, data[1] / kGravity, data[2] / kGravity});
        return;
    }
    const auto axis = [&](Control minus, Control plus) {
        const float below = keys_.held(key_of(minus)) ? 1.0f : 0.0f;
        const float above = keys_.held(key_of(plus)) ? 1.0f : 0.0f;
        // Minus alone gives -0.5, plus alone 0.5, both or neither 0.
        return (above - below) * kEmulatedTilt;
    };
    input_.set_tilt({axis(Control::SteerLeft, Control::SteerRight), axis(Control::Brake, Control::Accelerate), 0.0f});
}

}  // namespace window
