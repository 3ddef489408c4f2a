#pragma once
// Input as one snapshot per frame. The device side (the window, the scenario
// runner) reports what happens between frames; the game reads the snapshot
// taken at the start of the frame (step 1), so a change is seen from the next frame.
// Presses of the UI come from the same snapshot, through the world's InputRouter.
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

enum class Key { Left, Right, Up, Down, W, A, S, D, Space, Escape, Enter };
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Enter) + 1;

// Names as scripts and settings write them: "left", "space", "escape", ...
std::string_view key_name(Key key);
std::optional<Key> key_named(std::string_view name);

// A finger on the screen, in viewport coordinates (0..1 across the window).
struct Touch {
    std::int64_t finger = 0;
    glm::vec2 position{0.0f};
    bool held = false, went_down = false, went_up = false;
};

class Input;

// Turns each frame's snapshot into presses of the screen's controls (buttons, sliders,
// touch controls): the app knows where they are drawn. Called in step 1, after the snapshot.
class InputRouter {
public:
    virtual ~InputRouter() = default;
    virtual void route(const Input& frame) = 0;
};

class Input {
public:
    // --- what the game sees this frame
    // A press and a release between two frames show as both edges, and not held.
    bool key_held(Key key) const { return now_.keys.held[index(key)]; }
    bool key_went_down(Key key) const { return now_.keys.went_down[index(key)]; }
    bool key_went_up(Key key) const { return now_.keys.went_up[index(key)]; }
    bool pointer_held() const { return now_.pointer.held[0]; }
    bool pointer_went_down() const { return now_.pointer.went_down[0]; }
    bool pointer_went_up() const { return now_.pointer.went_up[0]; }
    glm::vec2 pointer_position() const { return now_.pointer_position; }  // viewport 0..1
    // Where the pointer last went down: a press and a move in one gap keep both points.
    glm::vec2 pointer_press_position() const { return now_.press_position; }
    // Accelerometer in g: x left -1 .. right 1, y towards -1 .. away 1.
    glm::vec3 tilt() const { return now_.tilt; }
    // Every finger down this frame, or lifted since the last one, in the order they went down.
    std::span<const Touch> touches() const { return now_.touches; }

    // --- the device side: what happened since the last frame
    void press_key(Key key) { next_.keys.press(index(key)); }
    void release_key(Key key) { next_.keys.release(index(key)); }
    void press_pointer(glm::vec2 position);
    void move_pointer(glm::vec2 position) { next_.pointer_position = position; }
    void release_pointer() { next_.pointer.release(0); }
    void set_tilt(glm::vec3 tilt) { next_.tilt = tilt; }
    void press_touch(std::int64_t finger, glm::vec2 position);
    void move_touch(std::int64_t finger, glm::vec2 position);
    void release_touch(std::int64_t finger);
    void release_all_touches();

    // Takes the snapshot for the frame about to run.
    void begin_frame();

private:
    template <std::size_t N>
    struct Buttons {
        std::bitset<N> held, went_down, went_up;
        void press(std::size_t i) {
            if (!held[i]) went_down[i] = true;  // a key repeat is no new press
            held[i] = true;
        }
        void release(std::size_t i) {
            if (held[i]) went_up[i] = true;
            held[i] = false;
        }
        void clear_edges() {
            went_down.reset();
            went_up.reset();
        }
    };
    struct State {
        Buttons<kKeyCount> keys;
        Buttons<1> pointer;
        glm::vec2 pointer_position{0.5f};
        glm::vec2 press_position{0.5f};
        glm::vec3 tilt{0.0f};
        std::vector<Touch> touches;
    };
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    Touch* touch(std::int64_t finger);

    State now_;   // the frame's snapshot
    State next_;  // the device state, and the edges since the last snapshot
};

}  // namespace engine
