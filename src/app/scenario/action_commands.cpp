// Commands that act as a player or a test bench would: run frames, call,
// click, slide, trigger, point, drag, set, load, and print what is there.
#include <cmath>

#include "app/frame_length.h"
#include "app/scenario/command_families.h"
#include "app/scenario/format.h"
#include "app/scenario/runner.h"
#include "app/scenario/show.h"
#include "platform/engine/input.h"
#include "platform/engine/physics.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"
#include "platform/prefs/pref_store.h"

namespace scenario {

namespace {

// As in the other commands here, the arguments are read and checked now, while the returned action
// runs later against the Runner. It therefore captures values, not the Args.
Action frames_command(Args& a) {
    const long n = a.frame_count("the number of frames");
    a.end();
    return [n](Runner& r) { r.frames(n); };
}

// One frame of a given length, as the window ran it: the unit of a recorded game.
Action frame_command(Args& a) {
    // The bounds are checked in milliseconds, before any conversion, so that a bad length is a
    // script error and not a failure in mid-run.
    const double ms = a.number("the frame's length in milliseconds");
    if (ms <= 0 || ms > kMaxFrameMilliseconds)
        throw ScriptError("a frame lasts more than 0 and at most " + format_number(kMaxFrameMilliseconds) +
                          " ms, found " + format_number(ms));
    a.end();
    // Goes by way of microseconds, the unit in which the recorder is given a frame's length, so
    // that a replay steps by the recorded time.
    const double seconds = app::frame_seconds(app::frame_microseconds(ms / 1000.0));
    return [seconds](Runner& r) { r.frame(seconds); };
}

Action wait_command(Args& a) {
    const double seconds = a.seconds("the seconds to wait", "wait", Args::Zero::Allowed);
    a.end();
    // Rounds up to whole frames: at 60 fps, 0.51 s is 30.6 and runs 31 frames. The small
    // subtraction keeps a product a hair above 30 from becoming 31, and a wait of 0 runs none.
    return [seconds](Runner& r) { r.frames(static_cast<long>(std::ceil(seconds * r.fps() - 1e-9))); };
}

Action call_command(Args& a) {
    const std::string target = a.text("TARGET.Operation");
    // Splits at the last dot, so the target itself may contain dots.
    const auto dot = target.rfind('.');
    if (dot == std::string::npos) throw ScriptError("expected TARGET.Operation, found \"" + target + "\"");
    const RefPath ref = parse_target(target.substr(0, dot));
    const std::string name = target.substr(dot + 1);
    // The operation is looked up while the script is read, so an unknown name is reported before
    // the action runs. The object itself is looked up only when the action runs, because it may
    // not exist yet.
    const engine::OperationInfo* op = ref.head->operation(name);
    if (!op) throw ScriptError(ref.head->name + " has no operation \"" + name + "\"");
    engine::Value arg;
    // The operation's declared kind decides how the next word is read. With None, arg stays a
    // default Value and no word is taken.
    switch (op->arg) {
        case engine::ArgKind::None:
            break;
        case engine::ArgKind::Bool:
            arg = a.boolean("the operation's value");
            break;
        case engine::ArgKind::Int:
            arg = static_cast<std::int32_t>(a.whole("the operation's value", -2147483648L));
            break;
        case engine::ArgKind::Float:
            arg = static_cast<float>(a.number("the operation's value"));
            break;
        case engine::ArgKind::String:
            arg = a.text("the operation's text");
            break;
    }
    a.end();
    return [ref, op, arg](Runner& r) {
        engine::Component* c = find_component(r.world(), *ref.head, ref.head_index);
        if (!c) throw Failure("no live " + ref.text + " to call " + op->name + " on");
        r.world().call(*c, *op, arg);
    };
}

// Presses the button directly, without the pointer, so its place on the screen does not matter.
// The checks go from the object to its button, and the first that fails gives the message.
Action click_command(Args& a) {
    const std::string path = a.text("the path of a button");
    a.end();
    return [path](Runner& r) {
        engine::GameObject* object = find_by_path(r.world(), path);
        if (!object) throw Failure("no object \"" + path + "\" in the scene");
        if (!object->active_in_hierarchy()) throw Failure("\"" + path + "\" is not shown, so it cannot be clicked");
        auto* button = object->get_component<engine::Button>();
        if (!button) throw Failure("\"" + path + "\" is not a button");
        if (!button->interactable) throw Failure("button \"" + path + "\" is not interactable");
        if (!button->enabled()) throw Failure("button \"" + path + "\" is disabled");
        button->press();
    };
}

Action slide_command(Args& a) {
    const RefPath ref = parse_ref(a.text("a slider"));
    const float value = static_cast<float>(a.number("the slider's value"));
    a.end();
    // The slider must be active and enabled before its value is set; otherwise the action fails
    // and the value stays as it was.
    return [ref, value](Runner& r) {
        auto& slider = widget_of<engine::Slider>(resolve(ref, r.world()), ref, "slider");
        if (!slider.is_active_and_enabled()) throw Failure(ref.text + " is not shown, so it cannot be moved");
        slider.set_value(value);
    };
}

// The object that drives into a trigger: a shown object with the tag, else a
// stand-in visitor with that tag, kept out of sight in the kept scene.
engine::GameObject* find_tagged(engine::World& world, const std::string& tag) {
    engine::GameObject* found = nullptr;
    world.walk_objects([&](engine::GameObject& o) {
        if (o.tag() != tag || !o.active_in_hierarchy()) return true;
        found = &o;
        return false;
    });
    if (found) return found;
    const std::string name = "visitor " + tag;
    // Looked up by name because the walk above cannot find it; this reuses one visitor per tag
    // instead of creating another at each trigger.
    if (auto* visitor = world.kept_scene().find(name)) return visitor;
    engine::GameObject& visitor = world.create_object(name);
    visitor.set_tag(tag);
    visitor.set_active(false);
    // Moves the visitor out of the current scene's lifetime, so a later trigger still finds it
    // after a scene load.
    world.keep_across_loads(visitor);
    return &visitor;
}

// Dispatches the enter event straight to the collider, so nothing has to move or overlap. The tag
// is optional and defaults to "Player".
Action trigger_command(Args& a) {
    const RefPath ref = parse_target(a.text("the class with the trigger"));
    const std::string tag = a.more() ? a.text("the tag") : "Player";
    a.end();
    return [ref, tag](Runner& r) {
        engine::World& world = r.world();
        engine::BoxCollider* collider = find_trigger(world, ref);
        if (!collider) throw Failure("no " + ref.text + " with an enabled trigger is shown");
        engine::GameObject* other = find_tagged(world, tag);
        if (!other) throw Failure("no object tagged \"" + tag + "\" to enter " + ref.text);
        world.physics().dispatch_enter(world, *collider, *other);
    };
}

// Changes only the input state and runs no frame, so the script needs a frame command afterwards
// for the game to see it. "up" takes no coordinates, which is why its argument list ends early.
Action pointer_command(Args& a) {
    const std::string what = a.choice("the pointer action", {"down", "move", "up"});
    if (what == "up") {
        a.end();
        return [](Runner& r) { r.world().input().release_pointer(); };
    }
    const float x = static_cast<float>(a.number("X"));
    const float y = static_cast<float>(a.number("Y"));
    a.end();
    if (what == "down") return [x, y](Runner& r) { r.world().input().press_pointer({x, y}); };
    return [x, y](Runner& r) { r.world().input().move_pointer({x, y}); };
}

Action drag_command(Args& a) {
    const float x0 = static_cast<float>(a.number("X0")), y0 = static_cast<float>(a.number("Y0"));
    const float x1 = static_cast<float>(a.number("X1")), y1 = static_cast<float>(a.number("Y1"));
    const long frames = a.frame_count("FRAMES");
    // The step below divides by frames - 1, so one frame would divide by zero.
    if (frames < 2) throw ScriptError("a drag takes at least 2 frames");
    a.end();
    return [=](Runner& r) {
        engine::Input& input = r.world().input();
        input.press_pointer({x0, y0});
        for (long i = 0; i < frames; ++i) {
            // Runs from 0 to 1 inclusive: 5 frames give 0, 0.25, 0.5, 0.75 and 1, so the first
            // frame sees the start point and the last sees the end point.
            const float t = static_cast<float>(i) / static_cast<float>(frames - 1);
            input.move_pointer({x0 + (x1 - x0) * t, y0 + (y1 - y0) * t});
            r.frames(1);
        }
        // Comes after the last frame of the drag, so the lift is left for whichever frame the
        // script runs next.
        input.release_pointer();
    };
}

Action set_command(Args& a) {
    const std::string what = a.choice("what to set", {"pref", "active"});
    if (what == "active") {
        const RefPath ref = parse_ref(a.text("an object"));
        const bool active = a.boolean("the active flag");
        a.end();
        return [ref, active](Runner& r) { object_of(resolve(ref, r.world()), ref).set_active(active); };
    }
    const std::string key = a.text("the key");
    // The type is read before the value because it decides how the value is parsed and which
    // setter stores it.
    const std::string type = a.choice("the type", {"int", "float", "string"});
    Action action;
    if (type == "int") {
        const auto v = static_cast<std::int32_t>(a.whole("the value", -2147483648L));
        action = [key, v](Runner& r) { r.session().prefs().set_int(key, v); };
    } else if (type == "float") {
        const auto v = static_cast<float>(a.number("the value"));
        action = [key, v](Runner& r) { r.session().prefs().set_float(key, v); };
    } else {
        const std::string v = a.text("the value");
        action = [key, v](Runner& r) { r.session().prefs().set_string(key, v); };
    }
    a.end();
    // Wraps the chosen setter so that the three types share one checkpoint, made after the new
    // value is in the store.
    return [action](Runner& r) {
        action(r);
        r.world().checkpoint();
    };
}

Action load_command(Args& a) {
    const std::string scene = a.text("the scene's name");
    a.end();
    return [scene](Runner& r) {
        // Checked when the action runs, since the scenes come from the world's assets; a wrong
        // name fails here, before a load begins.
        if (!r.world().assets().has_scene(scene)) throw Failure("no scene is named \"" + scene + "\"");
        r.world().load_scene(scene);
    };
}

Action log_command(Args& a) {
    a.choice("the log action", {"clear"});
    a.end();
    return [](Runner& r) { r.clear_log(); };
}

Action show_command(Args& a) {
    a.end();
    return [](Runner& r) { show(r.world(), r.session().ads(), r.out()); };
}

Action dump_command(Args& a) {
    a.choice("what to dump", {"prefs"});
    a.end();
    return [](Runner& r) { dump_prefs(r.session().prefs(), r.out()); };
}

}  // namespace

CommandTable action_commands() {
    return {
        {"frames", frames_command},   {"frame", frame_command},     {"wait", wait_command},
        {"call", call_command},       {"click", click_command},     {"slide", slide_command},
        {"trigger", trigger_command}, {"pointer", pointer_command}, {"drag", drag_command},
        {"set", set_command},         {"load", load_command},       {"log", log_command},
        {"show", show_command},       {"dump", dump_command},
    };
}

}  // namespace scenario
