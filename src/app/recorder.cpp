#include "app/recorder.h"

#include <algorithm>
#include <charconv>
#include <glm/vec3.hpp>

#include "app/scenario/advert_words.h"
#include "app/scenario/format.h"
#include "app/script_numbers.h"
#include "platform/admediation/simulation.h"
#include "platform/engine/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_kit.h"

namespace app {

namespace {

// Room for a frame's lines: a key or two, the pointer, the tilt.
constexpr std::size_t kFrameTextBytes = 4096;
// How near a replay must bring the player's vehicle to where it ended.
constexpr std::string_view kVehicleMetres = "0.001";

// The presses (true) and releases (false), in order, that take a button that was held
// (or not) to the state a snapshot shows: a tap between two frames is both edges.
struct Presses {
    int count = 0;
    bool down[3] = {};
};

Presses presses_for(bool was_held, bool went_down, bool went_up, bool held) {
    Presses p;
    bool state = was_held, pressed = false, released = false;
    while (p.count < 3 && ((went_down && !pressed) || (went_up && !released) || state != held)) {
        state = !state;
        p.down[p.count++] = state;
        (state ? pressed : released) = true;
    }
    return p;
}

}  // namespace

Recorder::Recorder(RecordingFile& file) : file_(file) { text_.reserve(kFrameTextBytes); }

void Recorder::add_float(float value) {
    char buffer[kNumberChars];
    text_.append(buffer, write_float(buffer, value));
}

void Recorder::add_line(std::string_view text) {
    add(text);
    add("\n");
}

void Recorder::begin(const RecordingOrigin& origin, const admediation::Simulation& ads,
                     const prefs::PrefStore& progress) {
    add_line(origin_line(origin));
    add_line("# A game played in the window. Replay it with `boulevard run FILE` (headless) or");
    add_line("# `boulevard play --replay FILE` (in the window).");
    for (const auto& [word, channel] : scenario::kChannelWords) {
        add("ads fill ");
        add(word);
        add(" ");
        add_line(scenario::word_of_value(scenario::kFillWords, ads.fill(channel)));
    }
    for (const auto& entry : progress.entries()) add_line("set pref " + scenario::pref_words(entry));
    file_.append(text_);
    text_.clear();
    // A game killed in its first seconds still leaves a file that says what it is.
    file_.flush_soon();
}

void Recorder::advert_ended(AdvertEnd how) { add_line(how == AdvertEnd::Watched ? "ads watch" : "ads close"); }

void Recorder::focus_changed(bool focused) { add_line(focused ? "focus gained" : "focus lost"); }

void Recorder::screen(int width, int height) {
    if (width == held_.screen_width && height == held_.screen_height) return;
    char buffer[kNumberChars];
    add("screen ");
    text_.append(buffer, static_cast<std::size_t>(std::to_chars(buffer, buffer + kNumberChars, width).ptr - buffer));
    add(" ");
    text_.append(buffer, static_cast<std::size_t>(std::to_chars(buffer, buffer + kNumberChars, height).ptr - buffer));
    add("\n");
    held_.screen_width = width;
    held_.screen_height = height;
}

void Recorder::add_point(glm::vec2 point) {
    add(" ");
    add_float(point.x);
    add(" ");
    add_float(point.y);
    add("\n");
}

void Recorder::write_keys(const engine::Input& input) {
    for (std::size_t k = 0; k < engine::kKeyCount; ++k) {
        const auto key = static_cast<engine::Key>(k);
        const bool held = input.key_held(key);
        if (held == held_.keys[k] && !input.key_went_down(key) && !input.key_went_up(key)) continue;
        const Presses p = presses_for(held_.keys[k], input.key_went_down(key), input.key_went_up(key), held);
        for (int i = 0; i < p.count; ++i) {
            add("key ");
            add(engine::key_name(key));
            add(p.down[i] ? " down\n" : " up\n");
        }
        held_.keys[k] = held;
    }
}

// A press goes down where the pointer last went down; a move then says where it went.
void Recorder::write_pointer(const engine::Input& input) {
    const Presses p =
        presses_for(held_.pointer, input.pointer_went_down(), input.pointer_went_up(), input.pointer_held());
    glm::vec2 at = held_.pointer_position;
    bool presses = false;
    for (int i = 0; i < p.count; ++i) presses = presses || p.down[i];
    // Pressed again while held (a lift the device missed): no edge, a new press point.
    if (!presses && held_.pointer && input.pointer_press_position() != held_.press_position) {
        add("pointer down");
        add_point(input.pointer_press_position());
        at = input.pointer_press_position();
    }
    for (int i = 0; i < p.count; ++i) {
        if (!p.down[i]) {
            add("pointer up\n");
            continue;
        }
        add("pointer down");
        add_point(input.pointer_press_position());
        at = input.pointer_press_position();
    }
    if (input.pointer_position() != at) {
        add("pointer move");
        add_point(input.pointer_position());
    }
    held_.pointer = input.pointer_held();
    held_.pointer_position = input.pointer_position();
    held_.press_position = input.pointer_press_position();
}

// Each finger in the order the snapshot holds them, which is the order they went down:
// one already down moves and lifts; a new one goes down where it is (and lifts, for a tap).
void Recorder::write_touches(const engine::Input& input) {
    char buffer[kNumberChars];
    const auto add_finger = [&](std::int64_t finger, const char* action) {
        add("touch ");
        text_.append(buffer,
                     static_cast<std::size_t>(std::to_chars(buffer, buffer + kNumberChars, finger).ptr - buffer));
        add(action);
    };
    const auto* begin = held_.touches.begin();
    const auto* end = begin + held_.touch_count;
    for (const engine::Touch& touch : input.touches()) {
        if (touch.went_down) {
            add_finger(touch.finger, " down");
            add_point(touch.position);
        } else {
            const auto* before =
                std::find_if(begin, end, [&](const engine::Touch& t) { return t.finger == touch.finger; });
            if (before == end || before->position != touch.position) {
                add_finger(touch.finger, " move");
                add_point(touch.position);
            }
        }
        if (touch.went_up) add_finger(touch.finger, " up\n");
    }
    // What stays down for the next frame.
    held_.touch_count = 0;
    for (const engine::Touch& touch : input.touches())
        if (touch.held && held_.touch_count < kFingers) held_.touches[held_.touch_count++] = touch;
}

void Recorder::write_tilt(const engine::Input& input) {
    const glm::vec3 tilt = input.tilt();
    if (tilt == held_.tilt) return;
    add("tilt ");
    add_float(tilt.x);
    add(" ");
    add_float(tilt.y);
    if (tilt.z != 0.0f) {
        add(" ");
        add_float(tilt.z);
    }
    add("\n");
    held_.tilt = tilt;
}

void Recorder::write_input(const engine::Input& input) {
    write_keys(input);
    write_pointer(input);
    write_touches(input);
    write_tilt(input);
}

void Recorder::frame(const engine::Input& input, std::int64_t microseconds, FrameRan ran) {
    if (ran == FrameRan::Yes) write_input(input);
    char buffer[kNumberChars];
    add("frame ");
    text_.append(buffer, write_milliseconds(buffer, microseconds));
    add("\n");
    file_.append(text_);
    text_.clear();
}

void Recorder::end(engine::World& world, const admediation::Simulation& ads, const prefs::PrefStore& progress) {
    add_line("# The game ended here: a replay must end the same.");
    add_line("expect scene " + scenario::quote(world.active_scene().name()));
    add_line(std::string("expect covered ") + (ads.covered() ? "true" : "false"));
    for (const auto& entry : progress.entries()) add_line("expect pref " + scenario::pref_words(entry));
    if (vehiclekit::VehicleController* vehicle = vehiclekit::VehicleKit::of(world).player_vehicle().get()) {
        const glm::vec3 at = vehicle->game_object().world_position();
        add("expect near VehicleKit.player_vehicle ");
        add_float(at.x);
        add(" ");
        add_float(at.y);
        add(" ");
        add_float(at.z);
        add(" ");
        add_line(kVehicleMetres);
    }
    if (world.app().quit_requested()) add_line("expect quit");
    add_line(kRecordingEnd);
    file_.append(text_);
    text_.clear();
}

}  // namespace app
