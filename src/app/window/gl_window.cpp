#include "app/window/gl_window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

namespace window {

namespace {

std::string sdl_error(const std::string& what) { return what + ": " + SDL_GetError(); }

}  // namespace

GlWindow::GlWindow(const std::string& title, int width, int height, Visibility visibility, VideoDriver driver) {
    if (driver == VideoDriver::Offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw GlError(sdl_error("cannot start the video system"));
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= visibility == Visibility::Shown ? SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        const std::string message = sdl_error("cannot open a window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw GlError(message);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        const std::string message = sdl_error("cannot make an OpenGL 3.3 context");
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw GlError(message);
    }
    // Swap with the display's refresh; a driver without it swaps at once.
    if (visibility == Visibility::Shown && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

GlWindow::~GlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::drawable_size(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void GlWindow::make_current() { SDL_GL_MakeCurrent(window_, context_); }

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

void GlWindow::toggle_fullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace window
