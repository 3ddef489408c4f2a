#pragma once
// An SDL window with an OpenGL 3.3 core or ES 3.0 context: shown for play, hidden
// for screenshots (where SDL's offscreen driver needs no display at all).
#include <optional>
#include <stdexcept>
#include <string>

#include "app/window/gl_flavour.h"
#include "app/window/window_place.h"

struct SDL_Window;

namespace window {

// A window or context that could not be made; the message says why.
class GlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Visibility { Shown, Hidden };
enum class VideoDriver { Default, Offscreen };

class GlWindow {
public:
    // Opens where a former launch left the window (kept on this machine's screens), or
    // centred at WIDTH x HEIGHT. Throws GlError when SDL or no context of the choice can
    // be set up.
    GlWindow(const std::string& title, const std::optional<WindowPlace>& last_place, int width, int height,
             Visibility visibility, VideoDriver driver, GlChoice choice);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    GlFlavour flavour() const { return flavour_; }
    // What the driver gave, as it names it ("OpenGL ES 3.2 Mesa 22.3.6").
    const std::string& version() const { return version_; }
    // Why core was not had when this window fell back to ES; empty otherwise.
    const std::string& fallback_reason() const { return fallback_reason_; }
    // One line for the log: what the game draws with, and why when it fell back.
    std::string describe() const;

    // The drawable size in pixels (a high-density screen may differ from the window size).
    void drawable_size(int& width, int& height) const;
    // Makes this window's context the one GL calls go to (a process may hold several).
    void make_current();
    void swap();
    void toggle_fullscreen();
    // Where the window is now, to be restored at the next launch.
    WindowPlace place() const;

private:
    bool full_screen() const;
    WindowPlace windowed_place() const;
    // Opens the window with a context of `flavour`; on failure leaves none and says why.
    bool open(const std::string& title, Visibility visibility, GlFlavour flavour, std::string& refusal);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GlFlavour flavour_ = GlFlavour::Core;
    std::string version_;
    std::string fallback_reason_;
    WindowPlace windowed_;  // where the window is when not full screen, as last known
};

}  // namespace window
