/*
 * The Args readers take a command's words from the front through one cursor, next_, and throw
 * ScriptError while the script is being parsed. Each typed reader goes through word(), which moves
 * the cursor before the text is checked, so a parser must call them in the order the words are
 * written and finish with end(). The free functions work later, on a resolved REF or the live
 * world, and report trouble with Failure or a null pointer.
 */
#include "app/scenario/command_args.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <regex>

#include "platform/engine/audio.h"
#include "platform/engine/component_lookup.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"

namespace scenario {

const Word& Args::word(const char* what) {
    if (!more()) throw ScriptError(std::string("missing ") + what);
    // The reference points into the caller's vector, which must outlive both it and this reader.
    return words_[next_++];
}

double Args::number(const char* what) {
    const Word& w = word(what);
    // The whole word must match, so exponents, hex, "inf" and "nan" never reach strtod.
    static const std::regex decimal(R"(-?[0-9]+(\.[0-9]+)?)");
    // Numbers end up in floats: one beyond their range is as malformed as "1x".
    if (w.quoted || !std::regex_match(w.text, decimal) ||
        std::fabs(std::strtod(w.text.c_str(), nullptr)) > std::numeric_limits<float>::max())
        throw ScriptError(std::string("expected a number for ") + what + ", found \"" + w.text + "\"");
    return std::strtod(w.text.c_str(), nullptr);
}

long Args::whole(const char* what, long min) {
    const Word& w = word(what);
    // Ten digits cover any int32 and fit a 64-bit long, so stol cannot overflow there: 2147483648
    // matches the pattern and is then refused by the upper bound.
    static const std::regex integer(R"(-?[0-9]{1,10})");
    // Every whole number ends up in an int32 (a pref, an operation's value) or a frame count.
    if (w.quoted || !std::regex_match(w.text, integer) || std::stol(w.text) < min ||
        std::stol(w.text) > std::numeric_limits<std::int32_t>::max())
        throw ScriptError(std::string("expected a whole number") + (min >= 0 ? " (0 or more)" : "") + " for " + what +
                          ", found \"" + w.text + "\"");
    return std::stol(w.text);
}

long Args::frame_count(const char* what, long min) {
    const long n = whole(what, min);
    // whole() has already applied min and the int32 limit; 2000000000 passes there and stops here.
    if (n > kMaxFrames)
        throw ScriptError("at most " + std::to_string(kMaxFrames) + " frames in one command, found " +
                          std::to_string(n));
    return n;
}

double Args::seconds(const char* what, const char* command, Zero zero) {
    const double value = number(what);
    // number() has moved the cursor on, so the word it read is at next_ - 1.
    const std::string& written = words_[next_ - 1].text;
    // A time of 0 passes with Zero::Allowed and is refused with Zero::Refused; a negative one is
    // refused either way.
    if (zero == Zero::Allowed ? value < 0 : !(value > 0))
        throw ScriptError(std::string("a ") + command + " takes a time " +
                          (zero == Zero::Allowed ? "of 0 or more" : "above 0") + ", found " + written);
    if (value > kMaxWaitSeconds)
        throw ScriptError("at most " + std::to_string(static_cast<long>(kMaxWaitSeconds)) + " seconds in one " +
                          command + ", found " + written);
    return value;
}

bool Args::boolean(const char* what) {
    const std::string t = text(what);
    if (t == "true") return true;
    if (t == "false") return false;
    throw ScriptError(std::string("expected true or false for ") + what + ", found \"" + t + "\"");
}

std::string Args::choice(const char* what, std::initializer_list<const char*> options) {
    const std::string t = text(what);
    // The list grows while the options are compared, so it is complete, as in "down|up", just when
    // none matched.
    std::string list;
    for (const char* o : options) {
        if (t == o) return t;
        list += (list.empty() ? "" : "|") + std::string(o);
    }
    throw ScriptError(std::string("expected ") + list + " for " + what + ", found \"" + t + "\"");
}

void Args::end() {
    if (more()) throw ScriptError("unexpected \"" + words_[next_].text + "\" at the end of the command");
}

// The bound is inclusive, and a NaN on either side is never near anything.
bool near(double a, double b) { return std::fabs(a - b) <= kTolerance; }

engine::GameObject& object_of(const Resolved& r, const RefPath& ref) {
    if (!r.object) throw Failure(ref.text + " does not name an object");
    return *r.object;
}

engine::GameObject* find_by_path(engine::World& world, const std::string& path) {
    if (auto* o = world.active_scene().find(path)) return o;
    return world.kept_scene().find(path);
}

engine::BoxCollider* find_trigger(engine::World& world, const RefPath& ref) {
    engine::BoxCollider* collider = nullptr;
    int seen = 0;
    world.walk_objects([&](engine::GameObject& o) {
        for (const auto& c : o.components()) {
            // This compares the type record itself, where `expect count` asks is_a.
            if (!c->alive() || &c->type() != ref.head) continue;
            auto* box = o.get_component<engine::BoxCollider>();
            const bool usable = o.active_in_hierarchy() && box && box->is_active_and_enabled();
            // With an index, seen advances for each living component of the class, usable or not.
            // A head_index of 2 thus means the third living one; if that one is hidden or disabled
            // nothing matches, rather than the next usable one taking its place.
            if (ref.head_index ? seen++ == *ref.head_index && usable : usable) {
                collider = box;
                return false;
            }
        }
        return true;
    });
    return collider;
}

double number_of(const Resolved& r, const RefPath& ref) {
    // A field is settled here: a bool reads as 1 or 0, and a string throws instead of falling
    // through to the widgets.
    if (r.kind == Resolved::Kind::Value) {
        if (const auto* i = std::get_if<std::int32_t>(&r.value)) return *i;
        if (const auto* f = std::get_if<float>(&r.value)) return *f;
        if (const auto* b = std::get_if<bool>(&r.value)) return *b ? 1.0 : 0.0;
        throw Failure(ref.text + " is not a number");
    }
    if (r.component) {
        if (auto* s = engine::as<engine::Slider>(r.component)) return s->value();
        if (auto* i = engine::as<engine::Image>(r.component)) return i->fill_amount();
        if (auto* a = engine::as<engine::AudioSource>(r.component)) return a->volume();
    }
    // Reached also when the named component is none of the three kinds, if the REF carries an
    // object. On an object with both a slider and an image, the slider wins.
    if (r.object) {
        if (auto* s = r.object->get_component<engine::Slider>()) return s->value();
        if (auto* i = r.object->get_component<engine::Image>()) return i->fill_amount();
        if (auto* a = r.object->get_component<engine::AudioSource>()) return a->volume();
    }
    throw Failure(ref.text + " has no number (no number field, slider, image or audio source)");
}

}  // namespace scenario
