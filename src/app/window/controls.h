#pragma once
// Which keyboard keys and gamepad inputs work the game's controls. The player's own
// map lives in controls.json (written with the defaults on first use):
//   {"keyboard": {"steer_left": ["Left", "A"], ...}, "gamepad": {"steer_left": ["dpleft", "leftx-"], ...}}
// Keys are named as SDL names them ("Left", "A", "Space", "Keypad Enter"); gamepad
// inputs are SDL's button names ("a", "dpleft", "start"), a stick's direction
// ("leftx-", "righty+") or a trigger ("lefttrigger"). A device left out of the file
// keeps its defaults; a control left out of a device is not on that device.
#include <SDL2/SDL.h>

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/input.h"

namespace window {

// Each control presses one of the engine's keys, the one the game reads for it.
enum class Control { SteerLeft, SteerRight, Accelerate, Brake, Handbrake, Back, Confirm };
inline constexpr std::size_t kControlCount = static_cast<std::size_t>(Control::Confirm) + 1;

std::string_view control_name(Control control);  // "steer_left", as controls.json writes it
engine::Key key_of(Control control);

// A gamepad input that can hold a control: a button, or an axis pushed one way past its
// dead zone (triggers only go one way).
struct PadInput {
    enum class Kind { Button, AxisBelow, AxisAbove };
    Kind kind = Kind::Button;
    int index = 0;  // SDL_GameControllerButton or SDL_GameControllerAxis
    auto operator<=>(const PadInput&) const = default;
};

class Controls {
public:
    Controls(std::map<SDL_Keycode, Control> keys, std::map<PadInput, Control> pad)
        : keys_(std::move(keys)), pad_(std::move(pad)) {}
    static Controls defaults();
    // The controls of a controls.json text, or file; throw engine::AssetError with one
    // problem: the file, the entry, and what is wrong with it.
    static Controls parse(std::string_view text, const std::string& file);
    static Controls read(const std::filesystem::path& file);
    // The text of the file, as written on first use.
    std::string to_json() const;

    std::optional<Control> for_key(SDL_Keycode key) const;
    std::optional<Control> for_pad(PadInput input) const;
    const std::map<SDL_Keycode, Control>& keys() const { return keys_; }
    const std::map<PadInput, Control>& pad() const { return pad_; }

private:
    std::map<SDL_Keycode, Control> keys_;
    std::map<PadInput, Control> pad_;
};

// $XDG_CONFIG_HOME/boulevard/controls.json, else ~/.config/boulevard/controls.json;
// nothing when neither is set.
std::optional<std::filesystem::path> default_controls_file();

struct LoadedControls {
    Controls controls = Controls::defaults();
    std::string problem;  // one line when the file could not be used and the defaults are
};
// The player's controls from FILE. Without a file, the defaults, written there first;
// a file that cannot be used gives the defaults, is left as it is, and `problem` says why.
LoadedControls load_controls(const std::filesystem::path& file);

}  // namespace window
