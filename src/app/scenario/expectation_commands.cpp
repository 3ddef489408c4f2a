// `expect ...`: every check a script can make of the running game.
#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>

#include "app/scenario/command_families.h"
#include "app/scenario/format.h"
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

// Counts the lines since log_start() that equal the text exactly. written() and dropped() are
// running totals, so line i of the whole log sits at i - dropped() in what is kept. With 100
// dropped, 250 written and a start of 40, the loop runs from 100 to 249 and reads entries 0 to
// 149; without the max, 40 - 100 would wrap around as an unsigned index.
std::size_t count_log(Runner& r, const std::string& line) {
    const engine::MemorySink& log = r.session().log_lines();
    std::size_t n = 0;
    for (std::size_t i = std::max(r.log_start(), log.dropped()); i < log.written(); ++i)
        if (log.lines()[i - log.dropped()].text == line) ++n;
    return n;
}

Action expect_pref(Args& a) {
    const std::string key = a.text("the key");
    const std::string type = a.choice("the type", {"int", "float", "string", "absent"});
    // An absent pref has no value to read, so this form ends its words here and gets an action of
    // its own.
    if (type == "absent") {
        a.end();
        return [key](Runner& r) {
            if (r.session().prefs().has_key(key))
                throw Failure("expected pref " + key + " absent, found " + describe_pref(r.session().prefs(), key));
        };
    }
    // Each type fills in a test and the wording of what was wanted, so one action below serves all
    // three. The type is part of the test: a stored float 3 does not satisfy `int 3`.
    std::function<bool(const prefs::Value&)> matches;
    std::string wanted;
    if (type == "int") {
        // The minimum lets negative values through down to the smallest int32, and whole() caps
        // the top, so the cast loses nothing.
        const auto v = static_cast<std::int32_t>(a.whole("the value", -2147483648L));
        matches = [v](const prefs::Value& p) {
            return std::holds_alternative<std::int32_t>(p) && std::get<std::int32_t>(p) == v;
        };
        wanted = "int " + std::to_string(v);
    } else if (type == "float") {
        const double v = a.number("the value");
        // The stored float is compared with tolerance because 0.1 as a float is about
        // 0.1000000015, not equal to the double 0.1.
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
        // The first entry with the key decides the check, and a wrong type or value throws from
        // inside the loop. Getting past the loop therefore means that the key is missing.
        for (const auto& e : r.session().prefs().entries())
            if (e.key == key) {
                if (!matches(e.value))
                    throw Failure("expected pref " + key + " " + wanted + ", found " +
                                  describe_pref(r.session().prefs(), key));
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
        // `active` and `inactive` read the object's own switch, `shown` and `hidden` its state
        // with its parents counted in. An object switched on beneath a parent that is switched off
        // satisfies both `expect active` and `expect hidden`.
        const bool state = what == "active" || what == "inactive" ? o.active_self() : o.active_in_hierarchy();
        // True for the positive word of each pair; `inactive` and `hidden` want the opposite
        // state.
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
        // The REF may name the label itself or an object that has one. The comparison is exact,
        // spaces and case included.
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
        // number_of also accepts bool fields and widgets, so 1 matches a field that is true, and a
        // REF to a slider compares its value.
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
        // The kind is tested before the value is looked at, and a field of another type gives null
        // as well. The pointer leads into res, so res must stay a named local for as long as s is
        // used.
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
        // This reads the button's own flag; nothing here asks whether the button is shown.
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
        // The REF must name the component itself. An object is refused because it may carry
        // several components, each with its own switch.
        if (!res.component) throw Failure(ref.text + " is not a component");
        // enabled() is the component's own switch, where `expect count` asks
        // is_active_and_enabled(). On a mismatch the state found must be the opposite of want, so
        // the message needs no second read.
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
        // This is the state at the moment of the check; a short sound may be over by then, and
        // `expect plays` suits it better.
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
        // Counting starts also catches a sound that began and ended between two checks.
        if (source.play_count() != want)
            throw Failure("expected " + ref.text + " started " + std::to_string(want) + " times, found " +
                          std::to_string(source.play_count()));
    };
}

// Gives the address that stands for what a REF names, or null for a plain value, an empty
// reference and any other kind. Two fields that hold equal numbers therefore have no identity to
// compare.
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
        // Both REFs are resolved in the same run with no frame between them, so the two addresses
        // belong to the same moment.
        const Resolved x = resolve(first, r.world()), y = resolve(second, r.world());
        // This must come before the comparison: two empty references both give null and would
        // otherwise pass as the same.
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
        // The kind decides, not the content: a number field holding 0 is a value and does not
        // count as empty.
        if (res.kind != Resolved::Kind::Empty) throw Failure("expected " + ref.text + " empty, found " + describe(res));
    };
}

// The angle between two rotations, in degrees. The acos of a float dot product cannot
// resolve angles below about 0.04 degree: two equal rotations could seem that far apart.
double degrees_between(const glm::quat& a, const glm::quat& b) {
    // The formula below holds for unit quaternions, hence the normalizing in double. For a quarter
    // turn p and q lie 45 degrees apart as 4-vectors, atan2 gives half of that, 22.5, and four
    // times 22.5 is 90.
    const glm::dquat p = glm::normalize(glm::dquat(a));
    glm::dquat q = glm::normalize(glm::dquat(b));
    // Without the flip, equal rotations stored with opposite signs would give lengths 2 and 0, and
    // so an angle of 360 degrees instead of 0.
    if (glm::dot(p, q) < 0.0) q = -q;  // q and -q are the same rotation
    // With t the angle between p and q as 4-vectors, |p - q| = 2 sin(t/2) and
    // |p + q| = 2 cos(t/2); the rotation from one to the other turns by 2t.
    return glm::degrees(4.0 * std::atan2(glm::length(p - q), glm::length(p + q)));
}

Action expect_vector(Args& a, const std::string& what) {
    const RefPath ref = parse_ref(a.text("an object"));
    // The braces fix the order of the three reads; parentheses would leave it open which word
    // became X.
    const glm::vec3 want{a.number("X"), a.number("Y"), a.number("Z")};
    a.end();
    return [ref, want, what](Runner& r) {
        engine::GameObject& o = object_of(resolve(ref, r.world()), ref);
        if (what == "rotation") {
            // Rotations are compared by the angle between them, since different Euler triples can
            // name the same one: 0 370 0 passes for 0 10 0. The limit is 0.01 degree, not
            // kTolerance.
            if (degrees_between(engine::rotation_from_euler_degrees(want), o.world_rotation()) > 0.01)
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
            // Position and rotation are dealt with above, so `angular` is the one other word that
            // kinds() sends here.
            found = what == "velocity" ? body->velocity : body->angularVelocity;
        }
        // Each axis has its own tolerance, so an error on one cannot be balanced by another.
        if (!near(found.x, want.x) || !near(found.y, want.y) || !near(found.z, want.z))
            throw Failure("expected " + ref.text + " " + what + " " + format_vector(want) + ", found " +
                          format_vector(found));
    };
}

Action expect_scene(Args& a) {
    const std::string name = a.text("the scene's name");
    a.end();
    return [name](Runner& r) {
        // The active scene alone is asked, not the kept scene that find_by_path also searches.
        const std::string& found = r.world().active_scene().name();
        if (found != name) throw Failure("expected scene " + quote(name) + ", found " + quote(found));
    };
}

Action expect_timescale(Args& a) {
    const double v = a.number("the time scale");
    a.end();
    return [v](Runner& r) {
        // The scale is a float, so a script's 0.3 needs the tolerance to match.
        if (!near(r.world().time_scale(), v))
            throw Failure("expected time scale " + format_number(v) + ", found " +
                          format_number(r.world().time_scale()));
    };
}

Action expect_log(Args& a, const std::string& what) {
    const std::string line = a.text("the log line");
    long want = 0;
    // Only `logcount` is followed by a number; for `log` and `nolog` want stays 0 and is not
    // looked at.
    if (what == "logcount") want = a.whole("the number of lines");
    a.end();
    return [line, what, want](Runner& r) {
        // One count serves all three kinds: at least one line for `log`, none for `nolog`, exactly
        // want for `logcount`. Lines from before log_start() do not count.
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
        // Just the last address opened is kept here, so the check must come before the game opens
        // another.
        const std::string& found = r.world().app().last_opened_url();
        if (found != url)
            throw Failure("expected the address " + quote(url) + " opened, found " +
                          (found.empty() ? "none" : quote(found)));
    };
}

Action expect_quit(Args& a) {
    a.end();
    return [](Runner& r) {
        // This tests a request, not an exit: the world is still there to be asked, and the script
        // can go on.
        if (!r.world().app().quit_requested())
            throw Failure("expected the game to have asked to quit, found it running");
    };
}

Action expect_covered(Args& a) {
    const bool want = a.boolean("covered");
    a.end();
    return [want](Runner& r) {
        // The optional is reduced to a bool for the comparison. The message dereferences it only
        // when covered is true, so it then holds an advert to name.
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
        // view_state answers with a word, which must be spelt like one of the three states above
        // for the check ever to hold.
        const std::string found = view_state(r.session().ads(), view);
        if (found != want) throw Failure("expected " + view + " " + want + ", found it " + found);
    };
}

Action expect_sdkcount(Args& a) {
    const std::string operation = a.text("the SDK operation");
    // The name is checked while parsing; otherwise a misspelt operation could pass unnoticed when
    // the script expects 0 calls.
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

// Each kind of expectation with what reads the rest of its words.
using KindParser = std::function<Action(Args&, const std::string& kind)>;

// Gives a parser that has no use for the kind word the signature the table needs. The parser is a
// template argument, so each one becomes a plain function with nothing to capture.
template <Action (*parse)(Args&)>
Action ignoring_kind(Args& a, const std::string&) {
    return parse(a);
}

// Maps each kind to its parser, built once on first use. The kind is passed along so that
// expect_flag, expect_vector and expect_log can each serve several rows.
const std::map<std::string, KindParser>& kinds() {
    static const std::map<std::string, KindParser> table = [] {
        std::map<std::string, KindParser> own{
            {"pref", ignoring_kind<expect_pref>},
            {"active", expect_flag},
            {"inactive", expect_flag},
            {"shown", expect_flag},
            {"hidden", expect_flag},
            {"text", ignoring_kind<expect_text>},
            {"value", ignoring_kind<expect_value>},
            {"string", ignoring_kind<expect_string>},
            {"interactable", ignoring_kind<expect_interactable>},
            {"enabled", ignoring_kind<expect_enabled>},
            {"playing", ignoring_kind<expect_playing>},
            {"plays", ignoring_kind<expect_plays>},
            {"same", ignoring_kind<expect_same>},
            {"empty", ignoring_kind<expect_empty>},
            {"position", expect_vector},
            {"rotation", expect_vector},
            {"velocity", expect_vector},
            {"angular", expect_vector},
            {"scene", ignoring_kind<expect_scene>},
            {"timescale", ignoring_kind<expect_timescale>},
            {"log", expect_log},
            {"nolog", expect_log},
            {"logcount", expect_log},
            {"url", ignoring_kind<expect_url>},
            {"quit", ignoring_kind<expect_quit>},
            {"covered", ignoring_kind<expect_covered>},
            {"adview", ignoring_kind<expect_adview>},
            {"sdkcount", ignoring_kind<expect_sdkcount>},
        };
        // emplace keeps a row that is already there, so the driving kinds must not reuse a word
        // from the table above. The lambda copies e.parse because the table being walked is a
        // temporary that is gone after the loop.
        for (const CommandEntry& e : driving_expectations())
            own.emplace(e.word, [parse = e.parse](Args& a, const std::string&) { return parse(a); });
        return own;
    }();
    return table;
}

Action expect_command(Args& a) {
    const std::string kind = a.text("what to expect");
    const auto it = kinds().find(kind);
    if (it == kinds().end()) throw ScriptError("unknown expectation \"" + kind + "\"");
    // The reader now stands just after the kind; the chosen parser takes the rest and must call
    // end() itself.
    return it->second(a, kind);
}

}  // namespace

CommandTable expectation_commands() { return {{"expect", expect_command}}; }

std::vector<std::string> expectation_kinds() {
    std::vector<std::string> names;
    // The map is ordered by its keys, so the names come out sorted, the driving kinds among them.
    for (const auto& [name, parse] : kinds()) names.push_back(name);
    return names;
}

}  // namespace scenario
