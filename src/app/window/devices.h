#pragma once
// The input devices of the window, read through SDL: the keyboard's and the
// gamepads' keys for the game, and the tilt, from an accelerometer where SDL
// reports one, else emulated by the steering keys.
#include <SDL2/SDL.h>

#include <optional>
#include <vector>

#include "app/window/key_sources.h"

namespace window {

// The game's key for a keyboard key: arrows, WASD, space, Escape and Enter.
std::optional<engine::Key> key_for(SDL_Keycode key);

class Devices {
public:
    explicit Devices(engine::Input& input);
    ~Devices();
    Devices(const Devices&) = delete;
    Devices& operator=(const Devices&) = delete;

    // Takes the keyboard and gamepad events; true when the event was one of theirs.
    bool handle(const SDL_Event& event);
    // Tells the game the tilt for the next frame.
    void update_tilt();
    bool has_accelerometer() const { return accelerometer_ != nullptr; }

private:
    void pad_axis(const SDL_ControllerAxisEvent& axis);
    void pad_button(const SDL_ControllerButtonEvent& button);

    engine::Input& input_;
    KeySources keys_;
    std::vector<SDL_GameController*> pads_;
    SDL_Sensor* accelerometer_ = nullptr;
};

}  // namespace window
