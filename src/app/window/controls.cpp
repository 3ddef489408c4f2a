/*
 * Turns a JSON text into two lookup tables, keyboard key to control and gamepad input to control,
 * and turns the tables back into text. Reading goes from from_document through read_section, which
 * takes the device's name lookup as a function, so both devices share the same checks; the first
 * entry that fails ends the reading with an exception. Writing goes through section_json, which
 * names inputs in the spelling the lookups read. load_controls ties both ways together and falls
 * back to the built-in tables when the file is missing or refused.
 */
#include "app/window/controls.h"

#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "app/window/user_files.h"
#include "platform/engine/asset_error.h"
#include "platform/engine/json_file.h"

namespace window {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Indexed by the value of Control, as is kKeys below, so both follow the enum's order. Moving an
// entry here alone would load and save a control under another's name.
constexpr std::array<std::string_view, kControlCount> kNames = {"steer_left", "steer_right", "accelerate", "brake",
                                                                "handbrake",  "back",        "confirm"};
constexpr std::array<engine::Key, kControlCount> kKeys = {engine::Key::Left, engine::Key::Right, engine::Key::Up,
                                                          engine::Key::Down, engine::Key::Space, engine::Key::Escape,
                                                          engine::Key::Enter};

// The match is exact: "Brake" does not find "brake" and gives nothing.
std::optional<Control> control_named(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Control>(i);
    return std::nullopt;
}

std::string all_controls() {
    std::string list;
    for (const std::string_view name : kNames) list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

bool is_trigger(int axis) {
    return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

// Tries three readings in turn: a button, a bare trigger, then an axis name with a sign at its
// end. "a" stops at the first, "lefttrigger" at the second as AxisAbove, and "leftx-" reaches the
// last, where "leftx" is looked up and the sign gives AxisBelow.
std::optional<PadInput> pad_input_named(const std::string& name) {
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button != SDL_CONTROLLER_BUTTON_INVALID) return PadInput{PadInput::Kind::Button, button};
    const SDL_GameControllerAxis whole = SDL_GameControllerGetAxisFromString(name.c_str());
    if (whole != SDL_CONTROLLER_AXIS_INVALID && is_trigger(whole)) return PadInput{PadInput::Kind::AxisAbove, whole};
    // A bare "leftx" ends here, since a stick's name alone does not say which way it is pushed.
    // The size check leaves at least one character in front of the sign.
    if (name.size() < 2 || (name.back() != '-' && name.back() != '+')) return std::nullopt;
    const std::string stick = name.substr(0, name.size() - 1);
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(stick.c_str());
    // Refuses "lefttrigger+": a trigger is written without a sign, as pad_input_name does.
    if (axis == SDL_CONTROLLER_AXIS_INVALID || is_trigger(axis)) return std::nullopt;
    return PadInput{name.back() == '-' ? PadInput::Kind::AxisBelow : PadInput::Kind::AxisAbove, axis};
}

// Inverse of pad_input_named: AxisAbove on the left stick's x gives "leftx+". The index has to be
// one SDL has a name for, because SDL returns null for others and a std::string cannot be built
// from that.
std::string pad_input_name(PadInput input) {
    if (input.kind == PadInput::Kind::Button)
        return SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(input.index));
    const std::string axis = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(input.index));
    if (is_trigger(input.index)) return axis;
    return axis + (input.kind == PadInput::Kind::AxisBelow ? "-" : "+");
}

// Does not return, which lets callers dereference an optional right after checking it. The
// exception carries a list with this single problem, the one load_controls takes with front().
[[noreturn]] void refuse(const std::string& file, const std::string& location, std::string message) {
    throw engine::AssetError({{file, location, std::move(message)}});
}

// One device's section: control -> list of input names, each input bound once.
template <class Input>
std::map<Input, Control> read_section(const json& section, const std::string& file, const std::string& location,
                                      std::optional<Input> (*input_named)(const std::string&),
                                      const std::string& what) {
    if (!section.is_object())
        refuse(file, location, "expected an object of controls, each with a list of " + what + "s");
    std::map<Input, Control> bound;
    // The JSON object is walked by sorted name, not in the order of the text, which decides what
    // entry is reported when several are wrong.
    for (const auto& [name, inputs] : section.items()) {
        // A path into the document for the message: the second key of steer_left ends up as
        // "/keyboard/steer_left/1".
        const std::string here = location + "/" + name;
        const std::optional<Control> control = control_named(name);
        if (!control) refuse(file, here, "unknown control \"" + name + "\"; the controls are " + all_controls());
        if (!inputs.is_array()) refuse(file, here, "expected a list of " + what + "s");
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            const std::string at = here + "/" + std::to_string(i);
            if (!inputs[i].is_string()) refuse(file, at, "expected the name of a " + what);
            const std::string input_name = inputs[i].template get<std::string>();
            const std::optional<Input> input = input_named(input_name);
            if (!input) refuse(file, at, "unknown " + what + " \"" + input_name + "\"");
            // emplace leaves an existing entry alone, so it->second is still the earlier control.
            // With "A" under both brake and steer_left, brake is read first and the message at
            // steer_left says "already to brake". Repeating an input within one list is refused
            // too.
            const auto [it, added] = bound.emplace(*input, *control);
            if (!added)
                refuse(file, at,
                       "\"" + input_name + "\" is bound twice: already to " + std::string(control_name(it->second)));
        }
    }
    return bound;
}

std::optional<SDL_Keycode> key_named(const std::string& name) {
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return std::nullopt;
    return key;
}

// A device left out keeps its defaults.
Controls from_document(const json& doc, const std::string& file) {
    if (!doc.is_object()) refuse(file, "", "expected an object with \"keyboard\" and \"gamepad\"");
    const Controls defaults = Controls::defaults();
    // Optionals tell an absent device from one that is present but empty: without "keyboard" the
    // default keys stay, while "keyboard": {} gives a keyboard that works no control.
    std::optional<std::map<SDL_Keycode, Control>> keys;
    std::optional<std::map<PadInput, Control>> pad;
    for (const auto& [device, section] : doc.items()) {
        if (device == "keyboard")
            keys = read_section<SDL_Keycode>(section, file, "/keyboard", key_named, "key");
        else if (device == "gamepad")
            pad = read_section<PadInput>(section, file, "/gamepad", pad_input_named, "gamepad input");
        else
            refuse(file, "/" + device, "unknown device \"" + device + "\"; expected \"keyboard\" or \"gamepad\"");
    }
    return {keys ? std::move(*keys) : defaults.keys(), pad ? std::move(*pad) : defaults.pad()};
}

template <class Input, class Name>
json section_json(const std::map<Input, Control>& bound, Name name_of) {
    json section = json::object();
    // Each control gets a list before the table is walked, so one without inputs still shows in
    // the file: the default gamepad has none for confirm and writes "confirm": [].
    for (std::size_t i = 0; i < kControlCount; ++i) section[std::string(kNames[i])] = json::array();
    // Inputs come in the order of the map's keys, not that of defaults(). Letter keycodes are
    // smaller than arrow keycodes, so the default steer_left is written as "A", "Left".
    for (const auto& [input, control] : bound) section[std::string(control_name(control))].push_back(name_of(input));
    return section;
}

}  // namespace

std::string_view control_name(Control control) { return kNames[static_cast<std::size_t>(control)]; }

engine::Key key_of(Control control) { return kKeys[static_cast<std::size_t>(control)]; }

Controls Controls::defaults() {
    using K = PadInput::Kind;
    return {{{SDLK_LEFT, Control::SteerLeft},
             {SDLK_a, Control::SteerLeft},
             {SDLK_RIGHT, Control::SteerRight},
             {SDLK_d, Control::SteerRight},
             {SDLK_UP, Control::Accelerate},
             {SDLK_w, Control::Accelerate},
             {SDLK_DOWN, Control::Brake},
             {SDLK_s, Control::Brake},
             {SDLK_SPACE, Control::Handbrake},
             {SDLK_ESCAPE, Control::Back},
             {SDLK_AC_BACK, Control::Back},  // a phone's back button
             {SDLK_RETURN, Control::Confirm},
             {SDLK_KP_ENTER, Control::Confirm}},
            {{{K::Button, SDL_CONTROLLER_BUTTON_DPAD_LEFT}, Control::SteerLeft},
             {{K::AxisBelow, SDL_CONTROLLER_AXIS_LEFTX}, Control::SteerLeft},
             {{K::Button, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, Control::SteerRight},
             {{K::AxisAbove, SDL_CONTROLLER_AXIS_LEFTX}, Control::SteerRight},
             {{K::Button, SDL_CONTROLLER_BUTTON_DPAD_UP}, Control::Accelerate},
             {{K::AxisAbove, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}, Control::Accelerate},
             {{K::Button, SDL_CONTROLLER_BUTTON_DPAD_DOWN}, Control::Brake},
             {{K::AxisAbove, SDL_CONTROLLER_AXIS_TRIGGERLEFT}, Control::Brake},
             {{K::Button, SDL_CONTROLLER_BUTTON_A}, Control::Handbrake},
             {{K::Button, SDL_CONTROLLER_BUTTON_B}, Control::Back},
             {{K::Button, SDL_CONTROLLER_BUTTON_START}, Control::Back}}};
}

Controls Controls::parse(std::string_view text, const std::string& file) {
    return from_document(engine::parse_json_text(text, file), file);
}

Controls Controls::read(const fs::path& file) { return from_document(engine::read_json_file(file), file.string()); }

std::string Controls::to_json() const {
    json doc;
    // SDL may reuse the buffer behind a key's name on the next call, so the name is copied into a
    // string at once.
    doc["keyboard"] = section_json(keys_, [](SDL_Keycode key) { return std::string(SDL_GetKeyName(key)); });
    doc["gamepad"] = section_json(pad_, pad_input_name);
    return doc.dump(2) + "\n";
}

std::optional<Control> Controls::for_key(SDL_Keycode key) const {
    if (const auto it = keys_.find(key); it != keys_.end()) return it->second;
    return std::nullopt;
}

// The kind is part of the map's key, so a stick's two directions are separate entries and can hold
// different controls.
std::optional<Control> Controls::for_pad(PadInput input) const {
    if (const auto it = pad_.find(input); it != pad_.end()) return it->second;
    return std::nullopt;
}

std::optional<fs::path> default_controls_file() {
    const auto folder = user_folder(UserFolder::Config);
    if (!folder) return std::nullopt;
    return *folder / "controls.json";
}

LoadedControls load_controls(const fs::path& file) {
    std::error_code missing;
    // symlink_status does not follow a link, so a link whose target is gone counts as present and
    // is not replaced by the defaults. With an error_code a failed lookup does not throw; the path
    // is then treated as missing.
    if (!fs::exists(fs::symlink_status(file, missing))) {
        const Controls defaults = Controls::defaults();
        // An empty text means the file was written. After a failed write the game still gets the
        // defaults, and only the message tells of it.
        const std::string problem = replace_file(file, defaults.to_json());
        return {defaults, problem.empty() ? "" : problem + "; the default controls are used, unwritten"};
    }
    try {
        return {Controls::read(file), ""};
    } catch (const engine::AssetError& e) {
        // Only AssetError leads to the defaults; other exceptions pass on to the caller.
        return {Controls::defaults(), e.problems().front().to_string() + "; the default controls are used"};
    }
}

}  // namespace window
