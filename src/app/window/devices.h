#pragma once
// The input devices of the window, read through SDL: the keyboard's and the
// gamepads' controls for the game (as the player's controls map them), and the
// tilt, from an accelerometer where SDL reports one, else emulated by steering.
#include <SDL2/SDL.h>

#include <optional>
#include <vector>

#include "app/window/controls.h"
#include "app/window/key_sources.h"

namespace window {

class Devices {
public:
    Devices(engine::Input& input, Controls controls);
    ~Devices();
    Devices(const Devices&) = delete;
    Devices& operator=(const Devices&) = delete;

    // Takes the keyboard and gamepad events; true when the event was one of theirs.
    bool handle(const SDL_Event& event);
    // Tells the game the tilt for the next frame.
    void update_tilt();
    bool has_accelerometer() const { return accelerometer_ != nullptr; }
    const Controls& controls() const { return controls_; }

private:
    void pad_axis(const SDL_ControllerAxisEvent& axis);
    void pad_button(const SDL_ControllerButtonEvent& button);

    engine::Input& input_;
    Controls controls_;
    KeySources keys_;
    std::vector<SDL_GameController*> pads_;
    SDL_Sensor* accelerometer_ = nullptr;
};

}  // namespace window
