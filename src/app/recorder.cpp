#include "app/recorder.h"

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

void Recorder::write_input(const engine::Input& input) {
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

    // A press carries the pointer's last position; without one, a move says where it went.
    const glm::vec2 at = input.pointer_position();
    const Presses p =
        presses_for(held_.pointer, input.pointer_went_down(), input.pointer_went_up(), input.pointer_held());
    bool placed = false;
    for (int i = 0; i < p.count && !placed; ++i) placed = p.down[i];
    if (at != held_.pointer_position && !placed) {
        add("pointer move ");
        add_float(at.x);
        add(" ");
        add_float(at.y);
        add("\n");
    }
    for (int i = 0; i < p.count; ++i) {
        if (!p.down[i]) {
            add("pointer up\n");
            continue;
        }
        add("pointer down ");
        add_float(at.x);
        add(" ");
        add_float(at.y);
        add("\n");
    }
    held_.pointer = input.pointer_held();
    held_.pointer_position = at;

    if (const glm::vec3 tilt = input.tilt(); tilt != held_.tilt) {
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

void Recorder::end(engine::World& world, const admediation::Simulation& ads) {
    add_line("# The game ended here: a replay must end the same.");
    add_line("expect scene " + scenario::quote(world.active_scene().name()));
    add_line(std::string("expect covered ") + (ads.covered() ? "true" : "false"));
    for (const auto& entry : world.prefs().entries()) add_line("expect pref " + scenario::pref_words(entry));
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
