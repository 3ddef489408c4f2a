#pragma once
// An SDL window with an OpenGL 3.3 core context: shown for play, hidden for
// screenshots (where SDL's offscreen driver needs no display at all).
#include <stdexcept>
#include <string>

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
    // Throws GlError when SDL or the GL context cannot be set up.
    GlWindow(const std::string& title, int width, int height, Visibility visibility, VideoDriver driver);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    // The drawable size in pixels (a high-density screen may differ from the window size).
    void drawable_size(int& width, int& height) const;
    // Makes this window's context the one GL calls go to (a process may hold several).
    void make_current();
    void swap();
    void toggle_fullscreen();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace window
