#include "app/window/devices.h"

#include <algorithm>

namespace window {

namespace {

using engine::Key;

constexpr Sint16 kStickDeadZone = 12000;
constexpr Sint16 kTriggerPressed = 8000;
constexpr float kEmulatedTilt = 0.5f;  // g, while a steering key is held
constexpr float kGravity = 9.80665f;   // SDL reports m/s^2

}  // namespace

std::optional<Key> key_for(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_w:
            return Key::W;
        case SDLK_a:
            return Key::A;
        case SDLK_s:
            return Key::S;
        case SDLK_d:
            return Key::D;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back button
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        default:
            return std::nullopt;
    }
}

Devices::Devices(engine::Input& input) : input_(input), keys_(input) {
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    for (int i = 0; i < SDL_NumSensors() && !accelerometer_; ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = SDL_SensorOpen(i);
    // Pads already plugged in arrive as device-added events.
}

Devices::~Devices() {
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

bool Devices::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const auto key = key_for(event.key.keysym.sym))
                keys_.set(KeySource::Keyboard, *key, event.type == SDL_KEYDOWN);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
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

// Left stick steers, the right trigger accelerates, the left one brakes.
void Devices::pad_axis(const SDL_ControllerAxisEvent& axis) {
    switch (axis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            keys_.set(KeySource::Gamepad, Key::Left, axis.value < -kStickDeadZone);
            keys_.set(KeySource::Gamepad, Key::Right, axis.value > kStickDeadZone);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            keys_.set(KeySource::Gamepad, Key::Up, axis.value > kTriggerPressed);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            keys_.set(KeySource::Gamepad, Key::Down, axis.value > kTriggerPressed);
            break;
        default:
            break;
    }
}

// The pad's cross steers too; A is the handbrake, B and Start go back or pause.
void Devices::pad_button(const SDL_ControllerButtonEvent& button) {
    const bool down = button.state == SDL_PRESSED;
    switch (button.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            keys_.set(KeySource::Gamepad, Key::Left, down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            keys_.set(KeySource::Gamepad, Key::Right, down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            keys_.set(KeySource::Gamepad, Key::Up, down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            keys_.set(KeySource::Gamepad, Key::Down, down);
            break;
        case SDL_CONTROLLER_BUTTON_A:
            keys_.set(KeySource::Gamepad, Key::Space, down);
            break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            keys_.set(KeySource::Gamepad, Key::Escape, down);
            break;
        default:
            break;
    }
}

void Devices::update_tilt() {
    if (accelerometer_) {
        float data[3] = {};
        if (SDL_SensorGetData(accelerometer_, data, 3) == 0)
            input_.set_tilt({data[0] / kGravity, data[1] / kGravity, data[2] / kGravity});
        return;
    }
    const auto axis = [&](Key minus_a, Key minus_b, Key plus_a, Key plus_b) {
        const float minus = keys_.held(minus_a) || keys_.held(minus_b) ? 1.0f : 0.0f;
        const float plus = keys_.held(plus_a) || keys_.held(plus_b) ? 1.0f : 0.0f;
        return (plus - minus) * kEmulatedTilt;
    };
    input_.set_tilt({axis(Key::Left, Key::A, Key::Right, Key::D), axis(Key::Down, Key::S, Key::Up, Key::W), 0.0f});
}

}  // namespace window
