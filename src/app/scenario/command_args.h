#pragma once
// What every family of scenario commands shares: the word reader and the
// helpers that turn a resolved REF into the thing a command works on.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/scenario/errors.h"
#include "app/scenario/lexer.h"
#include "app/scenario/ref.h"
#include "platform/engine/component_lookup.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"

namespace scenario {

class Runner;

using Action = std::function<void(Runner&)>;

// The words of one command, taken from the front; each reader throws ScriptError
// naming `what` when the next word is missing or malformed.
class Args {
public:
    Args(const std::vector<Word>& words, std::size_t first) : words_(words), next_(first) {}

    bool more() const { return next_ < words_.size(); }
    std::size_t left() const { return words_.size() - next_; }
    const Word& word(const char* what);
    std::string text(const char* what) { return word(what).text; }
    double number(const char* what);
    long whole(const char* what, long min = 0);
    // A whole number of frames from MIN up to kMaxFrames.
    long frame_count(const char* what, long min = 0);
    // A number of seconds for COMMAND ("wait", "drive") up to kMaxWaitSeconds, and above 0
    // unless Zero::Allowed; refusals quote the number as written.
    enum class Zero { Allowed, Refused };
    double seconds(const char* what, const char* command, Zero zero);
    bool boolean(const char* what);
    std::string choice(const char* what, std::initializer_list<const char*> options);
    void end();

private:
    const std::vector<Word>& words_;
    std::size_t next_;
};

// The most frames one command may run, and the longest wait: far past any test, and short of
// tying a machine up for days (a wait of a day at 1000 frames a second stays within the frames).
// A drive is bounded as a wait is.
inline constexpr long kMaxFrames = 100'000'000;
inline constexpr double kMaxWaitSeconds = 86'400;
// The longest single `frame`: a second is a stall; the window never plays one that long.
inline constexpr double kMaxFrameMilliseconds = 1000;

// How far apart two numbers may be and still count as equal.
inline constexpr double kTolerance = 1e-4;
bool near(double a, double b);

// The object a REF names; throws Failure when it names none.
engine::GameObject& object_of(const Resolved& r, const RefPath& ref);

// The widget a REF names: the component itself, or the one on the named object.
template <class T>
T& widget_of(const Resolved& r, const RefPath& ref, const char* what) {
    if (r.component)
        if (auto* own = engine::as<T>(r.component)) return *own;
    T* found = r.object ? r.object->get_component<T>() : nullptr;
    if (!found) throw Failure(ref.text + " has no " + what);
    return *found;
}

// The object at a scene path, in the active scene, else among the kept objects.
engine::GameObject* find_by_path(engine::World& world, const std::string& path);

// The trigger `Class` (or `Class#N`) names: the first component of the class in scene order
// whose object is shown and whose collider is enabled (`Class#N`: the N-th, if so); or nullptr.
engine::BoxCollider* find_trigger(engine::World& world, const RefPath& ref);

// The number behind a REF: a number field, or a slider, image or audio source.
double number_of(const Resolved& r, const RefPath& ref);

}  // namespace scenario
