#include "app/scenario/commands.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <regex>
#include <sstream>

#include "app/scenario/errors.h"
#include "app/scenario/format.h"
#include "app/scenario/ref.h"
#include "app/scenario/runner.h"
#include "app/scenario/show.h"
#include "platform/admediation/operations.h"
#include "platform/engine/audio.h"
#include "platform/engine/physics.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"
#include "platform/prefs/pref_store.h"

namespace scenario {

namespace {

using Action = std::function<void(Runner&)>;
constexpr double kTolerance = 1e-4;

// The words of one command, taken from the front.
class Args {
public:
    Args(const std::vector<Word>& words, std::size_t first) : words_(words), next_(first) {}

    bool more() const { return next_ < words_.size(); }
    const Word& word(const char* what) {
        if (!more()) throw ScriptError(std::string("missing ") + what);
        return words_[next_++];
    }
    std::string text(const char* what) { return word(what).text; }
    double number(const char* what) {
        const Word& w = word(what);
        static const std::regex decimal(R"(-?[0-9]+(\.[0-9]+)?)");
        // Numbers end up in floats: one beyond their range is as malformed as "1x".
        if (w.quoted || !std::regex_match(w.text, decimal) ||
            std::fabs(std::strtod(w.text.c_str(), nullptr)) > std::numeric_limits<float>::max())
            throw ScriptError(std::string("expected a number for ") + what + ", found \"" + w.text + "\"");
        return std::strtod(w.text.c_str(), nullptr);
    }
    long whole(const char* what, long min = 0) {
        const Word& w = word(what);
        static const std::regex integer(R"(-?[0-9]{1,10})");
        // Every whole number ends up in an int32 (a pref, an operation's value) or a frame count.
        if (w.quoted || !std::regex_match(w.text, integer) || std::stol(w.text) < min ||
            std::stol(w.text) > std::numeric_limits<std::int32_t>::max())
            throw ScriptError(std::string("expected a whole number") + (min >= 0 ? " (0 or more)" : "") + " for " +
                              what + ", found \"" + w.text + "\"");
        return std::stol(w.text);
    }
    bool boolean(const char* what) {
        const std::string t = text(what);
        if (t == "true") return true;
        if (t == "false") return false;
        throw ScriptError(std::string("expected true or false for ") + what + ", found \"" + t + "\"");
    }
    std::string choice(const char* what, std::initializer_list<const char*> options) {
        const std::string t = text(what);
        std::string list;
        for (const char* o : options) {
            if (t == o) return t;
            list += (list.empty() ? "" : "|") + std::string(o);
        }
        throw ScriptError(std::string("expected ") + list + " for " + what + ", found \"" + t + "\"");
    }
    void end() {
        if (more()) throw ScriptError("unexpected \"" + words_[next_].text + "\" at the end of the command");
    }

private:
    const std::vector<Word>& words_;
    std::size_t next_;
};

bool near(double a, double b) { return std::fabs(a - b) <= kTolerance; }

engine::GameObject& object_of(const Resolved& r, const RefPath& ref) {
    if (!r.object) throw Failure(ref.text + " does not name an object");
    return *r.object;
}

template <class T>
T& widget_of(const Resolved& r, const RefPath& ref, const char* what) {
    if (r.component)
        if (auto* own = dynamic_cast<T*>(r.component)) return *own;
    T* found = r.object ? r.object->get_component<T>() : nullptr;
    if (!found) throw Failure(ref.text + " has no " + what);
    return *found;
}

// The number behind a REF: a number field, or a slider, image or audio source.
double number_of(const Resolved& r, const RefPath& ref) {
    if (r.kind == Resolved::Kind::Value) {
        if (const auto* i = std::get_if<std::int32_t>(&r.value)) return *i;
        if (const auto* f = std::get_if<float>(&r.value)) return *f;
        if (const auto* b = std::get_if<bool>(&r.value)) return *b ? 1.0 : 0.0;
        throw Failure(ref.text + " is not a number");
    }
    if (r.component) {
        if (auto* s = dynamic_cast<engine::Slider*>(r.component)) return s->value();
        if (auto* i = dynamic_cast<engine::Image*>(r.component)) return i->fill_amount();
        if (auto* a = dynamic_cast<engine::AudioSource*>(r.component)) return a->volume();
    }
    if (r.object) {
        if (auto* s = r.object->get_component<engine::Slider>()) return s->value();
        if (auto* i = r.object->get_component<engine::Image>()) return i->fill_amount();
        if (auto* a = r.object->get_component<engine::AudioSource>()) return a->volume();
    }
    throw Failure(ref.text + " has no number (no number field, slider, image or audio source)");
}

Action frames_command(Args& a) {
    const long n = a.whole("the number of frames");
    a.end();
    return [n](Runner& r) { r.frames(n); };
}

Action wait_command(Args& a) {
    const double seconds = a.number("the seconds to wait");
    if (seconds < 0) throw ScriptError("cannot wait a negative time");
    a.end();
    return [seconds](Runner& r) { r.frames(static_cast<long>(std::ceil(seconds * r.fps() - 1e-9))); };
}

Action call_command(Args& a) {
    const std::string target = a.text("TARGET.Operation");
    const auto dot = target.rfind('.');
    if (dot == std::string::npos) throw ScriptError("expected TARGET.Operation, found \"" + target + "\"");
    const RefPath ref = parse_target(target.substr(0, dot));
    const std::string name = target.substr(dot + 1);
    const engine::OperationInfo* op = ref.head->operation(name);
    if (!op) throw ScriptError(ref.head->name + " has no operation \"" + name + "\"");
    engine::Value arg;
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

engine::GameObject* find_by_path(engine::World& world, const std::string& path) {
    if (auto* o = world.active_scene().find(path)) return o;
    return world.kept_scene().find(path);
}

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
    if (auto* visitor = world.kept_scene().find(name)) return visitor;
    engine::GameObject& visitor = world.create_object(name);
    visitor.set_tag(tag);
    visitor.set_active(false);
    world.keep_across_loads(visitor);
    return &visitor;
}

Action trigger_command(Args& a) {
    const RefPath ref = parse_target(a.text("the class with the trigger"));
    const std::string tag = a.more() ? a.text("the tag") : "Player";
    a.end();
    return [ref, tag](Runner& r) {
        engine::World& world = r.world();
        engine::Component* target = nullptr;
        engine::BoxCollider* collider = nullptr;
        int seen = 0;
        world.walk_objects([&](engine::GameObject& o) {
            for (const auto& c : o.components()) {
                if (!c->alive() || &c->type() != ref.head) continue;
                auto* box = o.get_component<engine::BoxCollider>();
                const bool usable = o.active_in_hierarchy() && box && box->is_active_and_enabled();
                if (ref.head_index ? seen++ == *ref.head_index && usable : usable) {
                    target = c.get();
                    collider = box;
                    return false;
                }
            }
            return true;
        });
        if (!target) throw Failure("no " + ref.text + " with an enabled trigger is shown");
        engine::GameObject* other = find_tagged(world, tag);
        if (!other) throw Failure("no object tagged \"" + tag + "\" to enter " + ref.text);
        world.physics().dispatch_enter(world, *collider, *other);
    };
}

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
    const long frames = a.whole("FRAMES");
    if (frames < 2) throw ScriptError("a drag takes at least 2 frames");
    a.end();
    return [=](Runner& r) {
        engine::Input& input = r.world().input();
        input.press_pointer({x0, y0});
        for (long i = 0; i < frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames - 1);
            input.move_pointer({x0 + (x1 - x0) * t, y0 + (y1 - y0) * t});
            r.frames(1);
        }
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
    const std::string type = a.choice("the type", {"int", "float", "string"});
    Action action;
    if (type == "int") {
        const auto v = static_cast<std::int32_t>(a.whole("the value", -2147483648L));
        action = [key, v](Runner& r) { r.world().prefs().set_int(key, v); };
    } else if (type == "float") {
        const auto v = static_cast<float>(a.number("the value"));
        action = [key, v](Runner& r) { r.world().prefs().set_float(key, v); };
    } else {
        const std::string v = a.text("the value");
        action = [key, v](Runner& r) { r.world().prefs().set_string(key, v); };
    }
    a.end();
    return [action](Runner& r) {
        action(r);
        r.world().commit_prefs();
    };
}

Action load_command(Args& a) {
    const std::string scene = a.text("the scene's name");
    a.end();
    return [scene](Runner& r) {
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

// --- the advert network

admediation::Channel channel_named(const std::string& name) {
    if (name == "banner") return admediation::Channel::Banner;
    if (name == "interstitial") return admediation::Channel::Interstitial;
    if (name == "rewarded") return admediation::Channel::Rewarded;
    if (name == "appopen") return admediation::Channel::AppOpen;
    return admediation::Channel::Native;
}

void require_cover(Runner& r, const char* action) {
    if (!r.session().ads().covered())
        throw Failure(std::string("no advert covers the game, so there is nothing to ") + action);
}

Action ads_command(Args& a) {
    const std::string what = a.choice("the advert action", {"init", "fill", "fault", "watch", "close", "reward"});
    if (what == "init") {
        const std::string outcome = a.choice("how initialisation ends", {"success", "failure", "throw"});
        a.end();
        const auto o = outcome == "success"   ? admediation::InitOutcome::Success
                       : outcome == "failure" ? admediation::InitOutcome::Failure
                                              : admediation::InitOutcome::Throw;
        return [o](Runner& r) { r.session().ads().set_init_outcome(o); };
    }
    if (what == "fill") {
        const auto channel =
            channel_named(a.choice("the channel", {"banner", "interstitial", "rewarded", "appopen", "native"}));
        const std::string mode = a.choice("the fill", {"on", "off", "fail-show"});
        a.end();
        const auto fill = mode == "on"    ? admediation::Fill::On
                          : mode == "off" ? admediation::Fill::Off
                                          : admediation::Fill::FailShow;
        return [channel, fill](Runner& r) { r.session().ads().set_fill(channel, fill); };
    }
    if (what == "fault") {
        const std::string operation = a.text("the SDK operation");
        if (!admediation::op::is_known(operation)) throw ScriptError("unknown SDK operation \"" + operation + "\"");
        a.end();
        return [operation](Runner& r) { r.session().ads().fault(operation); };
    }
    if (what == "watch") {
        const bool closed_first = a.more() && (a.choice("the order", {"closed-first"}), true);
        a.end();
        return [closed_first](Runner& r) {
            require_cover(r, "watch");
            r.session().ads().watch(closed_first ? admediation::ClosedFirst::Yes : admediation::ClosedFirst::No);
        };
    }
    a.end();
    if (what == "close")
        return [](Runner& r) {
            require_cover(r, "close");
            r.session().ads().close();
        };
    return [](Runner& r) { r.session().ads().extra_reward(); };
}

Action dump_command(Args& a) {
    a.choice("what to dump", {"prefs"});
    a.end();
    return [](Runner& r) { dump_prefs(r.world().prefs(), r.out()); };
}

// --- expectations

std::size_t count_log(Runner& r, const std::string& line) {
    const auto& lines = r.session().log_lines().lines();
    std::size_t n = 0;
    for (std::size_t i = r.log_start(); i < lines.size(); ++i)
        if (lines[i].text == line) ++n;
    return n;
}

Action expect_pref(Args& a) {
    const std::string key = a.text("the key");
    const std::string type = a.choice("the type", {"int", "float", "string", "absent"});
    if (type == "absent") {
        a.end();
        return [key](Runner& r) {
            if (r.world().prefs().has_key(key))
                throw Failure("expected pref " + key + " absent, found " + describe_pref(r.world().prefs(), key));
        };
    }
    std::function<bool(const prefs::Value&)> matches;
    std::string wanted;
    if (type == "int") {
        const auto v = static_cast<std::int32_t>(a.whole("the value", -2147483648L));
        matches = [v](const prefs::Value& p) {
            return std::holds_alternative<std::int32_t>(p) && std::get<std::int32_t>(p) == v;
        };
        wanted = "int " + std::to_string(v);
    } else if (type == "float") {
        const double v = a.number("the value");
        matches = [v](const prefs::Value& p) {
            return std::holds_alternative<float>(p) && near(std::get<float>(p), v);
        };
        wanted = "float " + format_number(v);
    } else {
        const std::string v = a.text("the value");
        matches = [v](const prefs::Value& p) {
            return std::holds_alternative<std::string>(p) && std::get<std::string>(p) == v;
        };
        wanted = "string " + quote(v);
    }
    a.end();
    return [key, matches, wanted](Runner& r) {
        for (const auto& e : r.world().prefs().entries())
            if (e.key == key) {
                if (!matches(e.value))
                    throw Failure("expected pref " + key + " " + wanted + ", found " +
                                  describe_pref(r.world().prefs(), key));
                return;
            }
        throw Failure("expected pref " + key + " " + wanted + ", found it absent");
    };
}

Action expect_flag(Args& a, const std::string& what) {
    const RefPath ref = parse_ref(a.text("an object"));
    a.end();
    return [ref, what](Runner& r) {
        engine::GameObject& o = object_of(resolve(ref, r.world()), ref);
        const bool state = what == "active" || what == "inactive" ? o.active_self() : o.active_in_hierarchy();
        const bool want = what == "active" || what == "shown";
        if (state != want) {
            const char* found =
                what == "active" || what == "inactive" ? (state ? "active" : "inactive") : (state ? "shown" : "hidden");
            throw Failure("expected " + ref.text + " " + what + ", found it " + found);
        }
    };
}

Action expect_text(Args& a) {
    const RefPath ref = parse_ref(a.text("a text label"));
    const std::string text = a.text("the text");
    a.end();
    return [ref, text](Runner& r) {
        const auto& label = widget_of<engine::Text>(resolve(ref, r.world()), ref, "text label");
        if (label.text != text)
            throw Failure("expected text " + quote(text) + " at " + ref.text + ", found " + quote(label.text));
    };
}

Action expect_value(Args& a) {
    const RefPath ref = parse_ref(a.text("a number"));
    const double v = a.number("the value");
    a.end();
    return [ref, v](Runner& r) {
        const double found = number_of(resolve(ref, r.world()), ref);
        if (!near(found, v))
            throw Failure("expected " + ref.text + " = " + format_number(v) + ", found " + format_number(found));
    };
}

Action expect_string(Args& a) {
    const RefPath ref = parse_ref(a.text("a string field"));
    const std::string text = a.text("the text");
    a.end();
    return [ref, text](Runner& r) {
        const Resolved res = resolve(ref, r.world());
        const auto* s = res.kind == Resolved::Kind::Value ? std::get_if<std::string>(&res.value) : nullptr;
        if (!s) throw Failure(ref.text + " is not a string field");
        if (*s != text) throw Failure("expected " + ref.text + " = " + quote(text) + ", found " + quote(*s));
    };
}

Action expect_interactable(Args& a) {
    const RefPath ref = parse_ref(a.text("a button"));
    const bool want = a.boolean("interactable");
    a.end();
    return [ref, want](Runner& r) {
        const auto& button = widget_of<engine::Button>(resolve(ref, r.world()), ref, "button");
        if (button.interactable != want)
            throw Failure("expected " + ref.text + " interactable " + (want ? "true" : "false") + ", found " +
                          (button.interactable ? "true" : "false"));
    };
}

Action expect_enabled(Args& a) {
    const RefPath ref = parse_ref(a.text("a component"));
    const bool want = a.boolean("enabled");
    a.end();
    return [ref, want](Runner& r) {
        const Resolved res = resolve(ref, r.world());
        if (!res.component) throw Failure(ref.text + " is not a component");
        if (res.component->enabled() != want)
            throw Failure("expected " + ref.text + " enabled " + (want ? "true" : "false") + ", found " +
                          (want ? "false" : "true"));
    };
}

Action expect_playing(Args& a) {
    const RefPath ref = parse_ref(a.text("an audio source"));
    const bool want = a.boolean("playing");
    a.end();
    return [ref, want](Runner& r) {
        const auto& source = widget_of<engine::AudioSource>(resolve(ref, r.world()), ref, "audio source");
        if (source.playing() != want)
            throw Failure("expected " + ref.text + " playing " + (want ? "true" : "false") + ", found " +
                          (want ? "false" : "true"));
    };
}

Action expect_plays(Args& a) {
    const RefPath ref = parse_ref(a.text("an audio source"));
    const long want = a.whole("the number of starts");
    a.end();
    return [ref, want](Runner& r) {
        const auto& source = widget_of<engine::AudioSource>(resolve(ref, r.world()), ref, "audio source");
        if (source.play_count() != want)
            throw Failure("expected " + ref.text + " started " + std::to_string(want) + " times, found " +
                          std::to_string(source.play_count()));
    };
}

const void* identity(const Resolved& r) {
    switch (r.kind) {
        case Resolved::Kind::Component:
            return r.component;
        case Resolved::Kind::Object:
            return r.object;
        case Resolved::Kind::Material:
            return r.material;
        default:
            return nullptr;
    }
}

Action expect_same(Args& a) {
    const RefPath first = parse_ref(a.text("the first REF"));
    const RefPath second = parse_ref(a.text("the second REF"));
    a.end();
    return [first, second](Runner& r) {
        const Resolved x = resolve(first, r.world()), y = resolve(second, r.world());
        if (!identity(x) || !identity(y))
            throw Failure("expected " + first.text + " and " + second.text + " to name something alive");
        if (identity(x) != identity(y))
            throw Failure("expected " + first.text + " and " + second.text + " to be the same, found " + describe(x) +
                          " and " + describe(y));
    };
}

Action expect_empty(Args& a) {
    const RefPath ref = parse_ref(a.text("a reference"));
    a.end();
    return [ref](Runner& r) {
        const Resolved res = resolve(ref, r.world());
        if (res.kind != Resolved::Kind::Empty) throw Failure("expected " + ref.text + " empty, found " + describe(res));
    };
}

Action expect_vector(Args& a, const std::string& what) {
    const RefPath ref = parse_ref(a.text("an object"));
    const glm::vec3 want{a.number("X"), a.number("Y"), a.number("Z")};
    a.end();
    return [ref, want, what](Runner& r) {
        engine::GameObject& o = object_of(resolve(ref, r.world()), ref);
        if (what == "rotation") {
            const glm::quat expected = engine::rotation_from_euler_degrees(want);
            const float dot = std::fabs(glm::dot(expected, o.world_rotation()));
            const double angle = glm::degrees(2.0 * std::acos(std::min(1.0f, dot)));
            if (angle > 0.01)
                throw Failure("expected " + ref.text + " rotation " + format_vector(want) + ", found " +
                              format_vector(engine::euler_degrees_from_rotation(o.world_rotation())));
            return;
        }
        glm::vec3 found;
        if (what == "position") {
            found = o.world_position();
        } else {
            auto* body = o.get_component<engine::Rigidbody>();
            if (!body) throw Failure(ref.text + " has no rigid body");
            found = what == "velocity" ? body->velocity : body->angularVelocity;
        }
        if (!near(found.x, want.x) || !near(found.y, want.y) || !near(found.z, want.z))
            throw Failure("expected " + ref.text + " " + what + " " + format_vector(want) + ", found " +
                          format_vector(found));
    };
}

Action expect_scene(Args& a) {
    const std::string name = a.text("the scene's name");
    a.end();
    return [name](Runner& r) {
        const std::string& found = r.world().active_scene().name();
        if (found != name) throw Failure("expected scene " + quote(name) + ", found " + quote(found));
    };
}

Action expect_timescale(Args& a) {
    const double v = a.number("the time scale");
    a.end();
    return [v](Runner& r) {
        if (!near(r.world().time_scale(), v))
            throw Failure("expected time scale " + format_number(v) + ", found " +
                          format_number(r.world().time_scale()));
    };
}

Action expect_log(Args& a, const std::string& what) {
    const std::string line = a.text("the log line");
    long want = 0;
    if (what == "logcount") want = a.whole("the number of lines");
    a.end();
    return [line, what, want](Runner& r) {
        const std::size_t n = count_log(r, line);
        if (what == "log" && n == 0) throw Failure("expected the log line " + quote(line) + ", found none");
        if (what == "nolog" && n != 0)
            throw Failure("expected no log line " + quote(line) + ", found " + std::to_string(n));
        if (what == "logcount" && static_cast<long>(n) != want)
            throw Failure("expected " + std::to_string(want) + " log lines " + quote(line) + ", found " +
                          std::to_string(n));
    };
}

Action expect_url(Args& a) {
    const std::string url = a.text("the address");
    a.end();
    return [url](Runner& r) {
        const std::string& found = r.world().app().last_opened_url();
        if (found != url)
            throw Failure("expected the address " + quote(url) + " opened, found " +
                          (found.empty() ? "none" : quote(found)));
    };
}

Action expect_quit(Args& a) {
    a.end();
    return [](Runner& r) {
        if (!r.world().app().quit_requested())
            throw Failure("expected the game to have asked to quit, found it running");
    };
}

Action expect_covered(Args& a) {
    const bool want = a.boolean("covered");
    a.end();
    return [want](Runner& r) {
        const bool covered = r.session().ads().covered().has_value();
        if (covered != want)
            throw Failure(std::string("expected the game ") + (want ? "covered by an advert" : "not covered") +
                          ", found it " +
                          (covered ? "covered by " + advert_name(*r.session().ads().covered()) : "not covered"));
    };
}

Action expect_adview(Args& a) {
    const std::string view = a.choice("the view", {"banner", "native1", "native2", "native3", "native4"});
    const std::string want = a.choice("the state", {"none", "hidden", "shown"});
    a.end();
    return [view, want](Runner& r) {
        const std::string found = view_state(r.session().ads(), view);
        if (found != want) throw Failure("expected " + view + " " + want + ", found it " + found);
    };
}

Action expect_sdkcount(Args& a) {
    const std::string operation = a.text("the SDK operation");
    if (!admediation::op::is_known(operation)) throw ScriptError("unknown SDK operation \"" + operation + "\"");
    const long want = a.whole("the number of calls");
    a.end();
    return [operation, want](Runner& r) {
        const int found = r.session().ads().count(operation);
        if (found != want)
            throw Failure("expected " + std::to_string(want) + " calls of " + operation + ", found " +
                          std::to_string(found));
    };
}

Action expect_command(Args& a) {
    const std::string what = a.text("what to expect");
    if (what == "pref") return expect_pref(a);
    if (what == "active" || what == "inactive" || what == "shown" || what == "hidden") return expect_flag(a, what);
    if (what == "text") return expect_text(a);
    if (what == "value") return expect_value(a);
    if (what == "string") return expect_string(a);
    if (what == "interactable") return expect_interactable(a);
    if (what == "enabled") return expect_enabled(a);
    if (what == "playing") return expect_playing(a);
    if (what == "plays") return expect_plays(a);
    if (what == "same") return expect_same(a);
    if (what == "empty") return expect_empty(a);
    if (what == "position" || what == "rotation" || what == "velocity" || what == "angular")
        return expect_vector(a, what);
    if (what == "scene") return expect_scene(a);
    if (what == "timescale") return expect_timescale(a);
    if (what == "log" || what == "nolog" || what == "logcount") return expect_log(a, what);
    if (what == "url") return expect_url(a);
    if (what == "quit") return expect_quit(a);
    if (what == "covered") return expect_covered(a);
    if (what == "adview") return expect_adview(a);
    if (what == "sdkcount") return expect_sdkcount(a);
    throw ScriptError("unknown expectation \"" + what + "\"");
}

}  // namespace

std::function<void(Runner&)> parse_command(const std::vector<Word>& words) {
    using Parser = Action (*)(Args&);
    static const std::map<std::string, Parser> commands{
        {"frames", frames_command},   {"wait", wait_command},     {"call", call_command},
        {"click", click_command},     {"slide", slide_command},   {"trigger", trigger_command},
        {"pointer", pointer_command}, {"drag", drag_command},     {"set", set_command},
        {"load", load_command},       {"log", log_command},       {"show", show_command},
        {"dump", dump_command},       {"expect", expect_command}, {"ads", ads_command},
    };
    const Word& head = words.front();
    const auto it = head.quoted ? commands.end() : commands.find(head.text);
    if (it == commands.end()) throw ScriptError("unknown command \"" + head.text + "\"");
    Args args(words, 1);
    return it->second(args);
}

bool sets_network(const std::vector<Word>& words) {
    if (words.size() < 2 || words[0].quoted || words[0].text != "ads") return false;
    const std::string& what = words[1].text;
    return what == "init" || what == "fill" || what == "fault";
}

}  // namespace scenario
