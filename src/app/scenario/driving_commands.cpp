// Driving and the device: drive, key, hold, release, tilt, touch, screen, focus; and the driving expectations.
#include <charconv>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <regex>

#include "app/scenario/command_families.h"
#include "app/scenario/format.h"
#include "app/scenario/runner.h"
#include "app/window/canvas_layout.h"
#include "platform/engine/component_lookup.h"
#include "platform/engine/input.h"
#include "platform/engine/physics.h"
#include "platform/engine/world.h"
#include "platform/vehiclekit/autopilot.h"
#include "platform/vehiclekit/touch_control.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_kit.h"

namespace scenario {

namespace {

// The limit in game seconds when the script gives none.
constexpr double kDefaultDriveSeconds = 60.0;
// For example, 10 m/s is 36 km/h.
constexpr double kMetresPerSecondToKmh = 3.6;

// `Class` alone picks the trigger as `trigger Class` does; any other REF names the object.
engine::BoxCollider& target_trigger(const RefPath& ref, engine::World& world) {
    // find_trigger passes over hidden or disabled candidates and takes the first usable one in
    // scene order. A REF with an index or further steps is resolved to one particular object
    // instead.
    if (ref.head && !ref.head_index && ref.steps.empty()) {
        engine::BoxCollider* collider = find_trigger(world, ref);
        if (!collider) throw Failure("no " + ref.text + " with an enabled trigger is shown");
        return *collider;
    }
    engine::GameObject& object = object_of(resolve(ref, world), ref);
    // The object may carry several colliders; the first that is both a trigger and enabled is the
    // target.
    for (const auto& c : object.components())
        if (auto* box = engine::as<engine::BoxCollider>(c.get()); box && box->isTrigger && box->is_active_and_enabled())
            return *box;
    throw Failure(ref.text + " has no enabled trigger to drive into");
}

// Parsing reads the target and the optional limit. Each run then looks up the vehicle and the
// trigger afresh, plans a route, and plays one frame at a time until the car enters the trigger or
// a check throws Failure.
Action drive_command(Args& a) {
    const RefPath ref = parse_ref(a.text("the target"));
    const double seconds =
        a.more() ? a.seconds("the seconds to drive", "drive", Args::Zero::Refused) : kDefaultDriveSeconds;
    a.end();
    return [ref, seconds](Runner& r) {
        engine::World& world = r.world();
        // Tested here before any planning, and again in the loop because an advert can come up
        // during the drive.
        if (world.frames_blocked()) throw Failure("drive to " + ref.text + ": an advert covers the game");
        vehiclekit::VehicleController* vehicle = vehiclekit::VehicleKit::of(world).player_vehicle().get();
        if (!vehicle) throw Failure("drive to " + ref.text + ": no vehicle is registered as the player's");
        engine::BoxCollider& trigger = target_trigger(ref, world);
        // The watch compares handles, so it keeps no pointer to the trigger or the car while
        // frames run.
        const engine::Handle trigger_handle = trigger.handle(), car_handle = vehicle->game_object().handle();
        vehiclekit::Autopilot pilot(world, *vehicle, trigger.game_object());
        // Without a route the drive fails at once, with the autopilot's own reason, before a watch
        // is set or a frame is played.
        if (!pilot.planned()) throw Failure("drive to " + ref.text + ": " + pilot.problem());

        bool entered = false;
        // The lambda holds this call's locals by reference, which is why it must be removed before
        // they go. It needs the right trigger and the player's own car together, and once entered
        // is true a later contact in the same frame cannot clear it.
        world.physics().set_enter_watch([&](const engine::BoxCollider& t, const engine::GameObject& other) {
            entered = entered || (t.handle() == trigger_handle && other.handle() == car_handle);
        });
        // The watch must not outlive this command, whatever ends it.
        const std::unique_ptr<engine::Physics, void (*)(engine::Physics*)> unwatch(
            &world.physics(), [](engine::Physics* p) { p->set_enter_watch({}); });
        // The limit counts game time, not real time: a drive of 60 s that starts at 12 s ends at
        // 72 s.
        const double until = world.time().game_time + seconds;
        // Entry is tested before the time limit, so a car that gets in on the last permitted frame
        // still succeeds.
        while (!entered) {
            // Game time is a sum of frame times and may land a hair short of the limit; the 1e-9
            // keeps that from granting one more frame.
            if (world.time().game_time >= until - 1e-9)
                throw Failure("drive to " + ref.text + ": " + format_number(seconds) + " s passed; the vehicle is " +
                              pilot.progress() +
                              (!vehicle->can_control      ? " (it cannot be controlled)"
                               : !vehicle->engine_running ? " (its engine is off)"
                                                          : ""));
            if (world.frames_blocked())
                throw Failure("drive to " + ref.text + ": an advert covers the game; the vehicle is " +
                              pilot.progress());
            if (!r.focused())
                throw Failure("drive to " + ref.text + ": the game is in the background; the vehicle is " +
                              pilot.progress());
            // At a time scale of 0 game time would stand still, and the limit above could never
            // end the loop.
            if (world.time_scale() <= 0.0f)
                throw Failure("drive to " + ref.text + ": the game is paused; the vehicle is " + pilot.progress());
            if (!vehiclekit::VehicleKit::of(world).player_vehicle())
                throw Failure("drive to " + ref.text + ": the vehicle is no longer the player's");
            // The controls are set before the frame is played, so that this frame already runs
            // with them.
            pilot.steer();
            r.frames(1);
        }
    };
}

Action key_command(Args& a) {
    const std::string name = a.text("the key");
    // The name is looked up while parsing, so a misspelt key is a ScriptError before the script
    // acts, not a Failure in the middle of it.
    const std::optional<engine::Key> key = engine::key_named(name);
    if (!key)
        throw ScriptError("unknown key \"" + name + "\" (left, right, up, down, w, a, s, d, space, escape, enter)");
    const bool down = a.choice("down or up", {"down", "up"}) == "down";
    a.end();
    // The action plays no frames itself. For the game to see a key held, the script must play
    // frames between `key left down` and `key left up`.
    return [key = *key, down](Runner& r) {
        if (down)
            r.world().input().press_key(key);
        else
            r.world().input().release_key(key);
    };
}

// The touch control at PATH, which must be shown, as a player's finger needs.
vehiclekit::TouchControl& touch_control_at(Runner& r, const std::string& path, const char* verb) {
    // The path is looked up at each run, so a control created after parsing is found. The checks
    // go from a missing object to a disabled control, so the message gives the first obstacle;
    // verb completes the one about a hidden object.
    engine::GameObject* object = find_by_path(r.world(), path);
    if (!object) throw Failure("no object \"" + path + "\" in the scene");
    if (!object->active_in_hierarchy()) throw Failure("\"" + path + "\" is not shown, so it cannot be " + verb);
    auto* control = object->get_component<vehiclekit::TouchControl>();
    if (!control) throw Failure("\"" + path + "\" is not a touch control");
    if (!control->enabled()) throw Failure("touch control \"" + path + "\" is disabled");
    return *control;
}

// `hold` puts a finger of the control's own on the middle of it, as a player would, so the
// press goes through the frame's input like the window's; the fingers a script numbers itself
// stay far below these.
constexpr std::int64_t kHoldFingers = std::int64_t{1} << 40;

glm::vec2 viewport_centre_of(engine::World& world, const engine::GameObject& object) {
    const std::optional<window::CanvasRect> rect = window::canvas_rect_of(world, object);
    if (!rect) throw Failure("\"" + object.path() + "\" is not on a canvas, so no finger can reach it");
    // The centre is worked out in canvas units and divided by the canvas size, which gives a
    // fraction of the viewport. A control at x = 100 with a width of 200 has its centre at 200,
    // then divided by kCanvasWidth.
    return {(rect->x + rect->width * 0.5f) / engine::kCanvasWidth,
            (rect->y + rect->height * 0.5f) / engine::kCanvasHeight};
}

// The number follows from the control's handle: index 7 gives 1099511627783, which is 2^40 + 7.
// `release` can therefore work out the finger `hold` used without any record of it, and two
// controls can be held at once by different fingers.
std::int64_t finger_of(const vehiclekit::TouchControl& control) { return kHoldFingers + control.handle().index; }

Action hold_command(Args& a) {
    const std::string path = a.text("the path of a touch control");
    a.end();
    return [path](Runner& r) {
        const vehiclekit::TouchControl& control = touch_control_at(r, path, "held");
        // The point is taken once, at the press; this command does not move the finger if the
        // control moves later.
        r.world().input().press_touch(finger_of(control), viewport_centre_of(r.world(), control.game_object()));
    };
}

Action release_command(Args& a) {
    const std::string path = a.text("the path of a touch control");
    a.end();
    return [path](Runner& r) { r.world().input().release_touch(finger_of(touch_control_at(r, path, "released"))); };
}

Action tilt_command(Args& a) {
    // number() has refused anything beyond float's range, so these casts may round but cannot
    // overflow.
    const float x = static_cast<float>(a.number("X"));
    const float y = static_cast<float>(a.number("Y"));
    // A phone's accelerometer also has the third axis; a script seldom needs it.
    const float z = a.more() ? static_cast<float>(a.number("Z")) : 0.0f;
    a.end();
    return [x, y, z](Runner& r) { r.world().input().set_tilt({x, y, z}); };
}

// A finger of the touch screen, by the number the device gave it.
Action touch_command(Args& a) {
    const Word& finger_word = a.word("the finger's number");
    // whole() stops at int32, while a finger may be any int64 and may be negative. Nineteen digits
    // is the length of the largest int64, yet 9999999999999999999 also matches, so from_chars must
    // still report the overflow.
    static const std::regex number(R"(-?[0-9]{1,19})");
    std::int64_t finger = 0;
    const char* first = finger_word.text.data();
    const char* last = first + finger_word.text.size();
    if (finger_word.quoted || !std::regex_match(finger_word.text, number) ||
        std::from_chars(first, last, finger).ec != std::errc())
        throw ScriptError("expected a whole number for the finger, found \"" + finger_word.text + "\"");
    const std::string what = a.choice("the finger's action", {"down", "move", "up"});
    // Lifting a finger takes no position; end() in this branch refuses coordinates after `up`.
    if (what == "up") {
        a.end();
        return [finger](Runner& r) { r.world().input().release_touch(finger); };
    }
    // Braces evaluate their items from left to right, so X is read before Y. As arguments of an
    // ordinary call the two reads could happen in either order and swap the words.
    const glm::vec2 at{static_cast<float>(a.number("X")), static_cast<float>(a.number("Y"))};
    a.end();
    // press_touch gets the same viewport fractions here as from `hold`, so 0.5 0.5 is the middle
    // of the viewport.
    if (what == "down") return [finger, at](Runner& r) { r.world().input().press_touch(finger, at); };
    return [finger, at](Runner& r) { r.world().input().move_touch(finger, at); };
}

// The size of the window the pointer and the fingers are on, which decides what they touch.
Action screen_command(Args& a) {
    // The minimum of 1 keeps a zero or negative size out, and whole()'s int32 limit lets the casts
    // to int below keep the value.
    const long width = a.whole("the width in pixels", 1);
    const long height = a.whole("the height in pixels", 1);
    a.end();
    return [width, height](Runner& r) {
        r.session().ui_input().set_screen({static_cast<int>(width), static_cast<int>(height)});
    };
}

Action focus_command(Args& a) {
    const bool focused = a.choice("lost or gained", {"lost", "gained"}) == "gained";
    a.end();
    return [focused](Runner& r) { r.set_focus(focused); };
}

// `expect near REF REF METRES`, or `expect near REF X Y Z METRES` for a point of the world.
Action expect_near(Args& a) {
    const RefPath first = parse_ref(a.text("the first object"));
    std::optional<RefPath> second;
    glm::vec3 point{0.0f};
    // The count of words left tells the two forms apart. In `expect near A B 5` two remain after
    // A, so B is an object; in `expect near A 1 2 3 5` four remain and the first three are the
    // point. Any other count goes the second way and fails on a missing, malformed or surplus
    // word.
    if (a.left() == 2) {
        second = parse_ref(a.text("the second object"));
    } else {
        point.x = static_cast<float>(a.number("X"));
        point.y = static_cast<float>(a.number("Y"));
        point.z = static_cast<float>(a.number("Z"));
    }
    const double metres = a.number("the metres");
    a.end();
    return [first, second, point, metres](Runner& r) {
        const glm::vec3 p = object_of(resolve(first, r.world()), first).world_position();
        const glm::vec3 q = second ? object_of(resolve(*second, r.world()), *second).world_position() : point;
        const double apart = glm::distance(p, q);
        // The limit is inclusive with kTolerance on top: 5.00005 m apart still passes for 5.
        if (apart > metres + kTolerance)
            throw Failure("expected " + first.text + " within " + format_number(metres) + " m of " +
                          (second ? second->text : "(" + format_vector(point) + ")") + ", found them " +
                          format_number(apart) + " m apart");
    };
}

Action expect_speed(Args& a) {
    const RefPath ref = parse_ref(a.text("the object"));
    const double low = a.number("the least km/h");
    const double high = a.number("the most km/h");
    a.end();
    return [ref, low, high](Runner& r) {
        auto& body = widget_of<engine::Rigidbody>(resolve(ref, r.world()), ref, "rigid body");
        // This is the length of the whole velocity, so falling counts as speed and reversing is
        // not negative.
        const double kmh = glm::length(body.velocity) * kMetresPerSecondToKmh;
        // Both ends belong to the range, each widened by kTolerance, so `expect speed REF 0 0`
        // accepts a body that barely moves.
        if (kmh < low - kTolerance || kmh > high + kTolerance)
            throw Failure("expected " + ref.text + " at " + format_number(low) + " to " + format_number(high) +
                          " km/h, found " + format_number(kmh));
    };
}

Action expect_count(Args& a) {
    const RefPath ref = parse_target(a.text("the class"));
    // The check covers a whole class, so an index that picks a single component has no meaning
    // here.
    if (ref.head_index) throw ScriptError("expect count takes a class, not \"" + ref.text + "\"");
    const long want = a.whole("the number of components");
    a.end();
    return [ref, want](Runner& r) {
        long found = 0;
        // is_a takes in derived classes as well. Dead components, disabled ones and those on
        // inactive objects are left out, so a want of 0 can hold while such components exist.
        r.world().walk_objects([&](engine::GameObject& o) {
            for (const auto& c : o.components())
                if (c->alive() && c->type().is_a(ref.head->type) && c->is_active_and_enabled()) ++found;
            return true;
        });
        if (found != want)
            throw Failure("expected " + std::to_string(want) + " active " + ref.text + ", found " +
                          std::to_string(found));
    };
}

}  // namespace

// These words must differ from the other families', or command_table() throws on first use.
CommandTable driving_commands() {
    return {{"drive", drive_command},     {"key", key_command},    {"hold", hold_command},
            {"release", release_command}, {"tilt", tilt_command},  {"touch", touch_command},
            {"screen", screen_command},   {"focus", focus_command}};
}

// These parsers start after the kind word, which expect_command has already read.
CommandTable driving_expectations() {
    return {{"near", expect_near}, {"speed", expect_speed}, {"count", expect_count}};
}

}  // namespace scenario
