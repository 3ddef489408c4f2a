#pragma once
// Writes a game as it is played, as a scenario script that `boulevard run` plays back
// to the same end: the saved progress it began from, the advert network, every frame's
// length with the input the frame saw, the viewer's end of every covering advert, and
// at the end what a replay must find.
#include <array>
#include <bitset>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

#include "app/advert_end.h"
#include "app/recording_file.h"
#include "app/recording_format.h"
#include "platform/engine/input.h"

namespace admediation {
class Simulation;
}
namespace engine {
class World;
}
namespace prefs {
class PrefStore;
}

namespace app {

enum class FrameRan { Yes, HeldBack };

class Recorder {
public:
    explicit Recorder(RecordingFile& file);

    // The first lines: who played, the network's fills, and the progress as play begins.
    void begin(const RecordingOrigin& origin, const admediation::Simulation& ads, const prefs::PrefStore& progress);
    // Between frames.
    void advert_ended(AdvertEnd how);
    void focus_changed(bool focused);
    // The window's size in pixels, which decides what the pointer and the fingers touch.
    void screen(int width, int height);
    // After each frame the window asked for: the input snapshot the frame saw (when it ran)
    // and its length. No allocation in steady play.
    void frame(const engine::Input& input, std::int64_t microseconds, FrameRan ran);
    // The final expectations and the end line; the recording is then whole.
    void end(engine::World& world, const admediation::Simulation& ads, const prefs::PrefStore& progress);

private:
    // Fingers followed from frame to frame; one beyond them is written without knowing
    // where it was, which costs a line, not the replay.
    static constexpr std::size_t kFingers = 16;
    // What the device side held after the last frame that ran.
    struct Held {
        std::bitset<engine::kKeyCount> keys;
        bool pointer = false;
        glm::vec2 pointer_position{0.5f};
        glm::vec2 press_position{0.5f};
        glm::vec3 tilt{0.0f};
        std::array<engine::Touch, kFingers> touches{};
        std::size_t touch_count = 0;
        int screen_width = 1280, screen_height = 720;  // as `run` starts
    };
    void write_input(const engine::Input& input);
    void write_keys(const engine::Input& input);
    void write_pointer(const engine::Input& input);
    void write_touches(const engine::Input& input);
    void write_tilt(const engine::Input& input);
    void add_point(glm::vec2 point);
    void add(std::string_view text) { text_.append(text); }
    void add_float(float value);
    void add_line(std::string_view text);

    RecordingFile& file_;
    std::string text_;  // the lines of the frame in progress
    Held held_;
};

}  // namespace app
