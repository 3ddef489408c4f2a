#pragma once
// Scripted input for the window, for its smoke test: lines of "SECONDS EVENT",
// pushed into SDL's event queue when their time comes, as a player's would be.
//   0.5 click 260 230       a press and release at a canvas point (1280x720)
//   0.7 tap Canvas/MainMenu/Play   the same at the middle of the UI object at that scene
//                           path, wherever the layout puts it (nowhere when it is not shown)
//   1.0 key right down      a keyboard key by SDL's name ("right", "space", "f11")
//   2.0 focus lost          the window loses or regains focus (lost|gained)
//   2.5 shot FILE.png       the window's next frame is written as PNG
//   3.0 close               the window is closed
#include <SDL2/SDL.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/window/canvas_layout.h"

namespace window {

class AutoplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Autoplay {
public:
    // Throws AutoplayError naming the file and line of anything it cannot read.
    static Autoplay load(const std::filesystem::path& file);

    // Pushes the events due by `seconds` after the start; `placement` maps canvas points,
    // `world` holds the UI that taps look for.
    void push_due(double seconds, const CanvasPlacement& placement, Uint32 window_id, engine::World& world);
    bool done() const { return next_ == steps_.size(); }
    // The file a due "shot" asks for, once; empty when none is due.
    std::filesystem::path take_shot();

private:
    enum class Kind { Click, Tap, KeyDown, KeyUp, FocusLost, FocusGained, Shot, Close };
    struct Step {
        double at;
        Kind kind;
        glm::vec2 point{0.0f};
        SDL_Keycode key = SDLK_UNKNOWN;
        std::filesystem::path file;
        std::string path;  // of the object a tap presses
    };
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::filesystem::path shot_;
};

}  // namespace window
