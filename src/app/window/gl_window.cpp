/*
 * Opens an SDL window with a GL context, trying the allowed flavours in turn until one gives both.
 * The place to open at is worked out first, from the former launch's or centred, and every attempt
 * uses it. Refusals are gathered on the way: they become the fallback reason when a later flavour
 * works, and the error when none does. Afterwards windowed_ holds the place to return to from full
 * screen, refreshed just before each switch into it.
 */
#include "app/window/gl_window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace window {

namespace {

std::string sdl_error(const std::string& what) { return what + ": " + SDL_GetError(); }

// A restored window shows at least this much of itself on some screen, at this size or more.
constexpr int kLeastInSight = 64;
constexpr struct { int width, height; } kSmallest{320, 180};

std::vector<GlFlavour> flavours_to_try(GlChoice choice) {
    switch (choice) {
        case GlChoice::CoreOnly:
            return {GlFlavour::Core};
        case GlChoice::EsOnly:
            return {GlFlavour::Es};
        case GlChoice::CoreThenEs:
            break;
    }
    return {GlFlavour::Core, GlFlavour::Es};
}

// The middle of the first screen; where there is none to ask (off screen), SDL's own centring.
WindowPlace centred(int width, int height) {
    SDL_Rect screen{};
    if (SDL_GetDisplayUsableBounds(0, &screen) != 0)
        return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, false};
    // A 1280x720 window on a usable area of 1920x1080 at 0,0 lands at 320,180. Adding the screen's
    // own origin keeps it clear of a taskbar or menu bar at the top or left.
    return {screen.x + (screen.w - width) / 2, screen.y + (screen.h - height) / 2, width, height, false};
}

// A former launch's place, kept where some screen of this machine still shows it and
// no bigger than the biggest; elsewhere, centred at its size.
WindowPlace on_the_screens(const WindowPlace& place) {
    const SDL_Rect wanted{place.x, place.y, place.width, place.height};
    bool in_sight = false;
    // Starting from the smallest size keeps the upper bounds of the clamps below from falling
    // under the lower ones, even when no screen answers.
    int widest = kSmallest.width, tallest = kSmallest.height;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect screen{}, overlap{};
        if (SDL_GetDisplayUsableBounds(i, &screen) != 0) continue;
        widest = std::max(widest, screen.w);
        tallest = std::max(tallest, screen.h);
        // A 1280x720 window saved at x = 1900 shows only 20 columns on a lone 1920-wide screen,
        // less than 64, so it is centred instead.
        if (SDL_IntersectRect(&wanted, &screen, &overlap) && overlap.w >= kLeastInSight && overlap.h >= kLeastInSight)
            in_sight = true;
    }
    const int width = std::clamp(place.width, kSmallest.width, widest);
    const int height = std::clamp(place.height, kSmallest.height, tallest);
    WindowPlace fitted = in_sight ? WindowPlace{place.x, place.y, width, height, false} : centred(width, height);
    fitted.full_screen = place.full_screen;
    return fitted;
}

// SDL reads these attributes when the window and its context are created, so this must come before
// both. The reset clears what an earlier attempt asked for.
void ask_for(GlFlavour flavour) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, flavour == GlFlavour::Core ? 3 : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        flavour == GlFlavour::Core ? SDL_GL_CONTEXT_PROFILE_CORE : SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

}  // namespace

GlWindow::GlWindow(const std::string& title, const std::optional<WindowPlace>& last_place, int width, int height,
                   Visibility visibility, VideoDriver driver, GlChoice choice) {
    if (driver == VideoDriver::Offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw GlError(sdl_error("cannot start the video system"));
    windowed_ = last_place ? on_the_screens(*last_place) : centred(width, height);
    std::string refusals;
    // Each flavour gets a window of its own, because the attributes asked for also shape the
    // window.
    for (const GlFlavour flavour : flavours_to_try(choice)) {
        std::string refusal;
        if (open(title, visibility, flavour, refusal)) {
            flavour_ = flavour;
            fallback_reason_ = refusals;
            break;
        }
        refusals += (refusals.empty() ? "" : "; ") + refusal;
    }
    if (!window_) {
        // The destructor does not run when the constructor throws, so the video system started
        // above is stopped here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw GlError(refusals);
    }
    // A desktop driver names the version alone ("4.5 (Core Profile) Mesa"); ES drivers say "OpenGL ES".
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    version_ = version ? version : "an unnamed version";
    // Only a name that begins with "OpenGL" is left alone: "4.5 (Core Profile) Mesa" becomes
    // "OpenGL 4.5 (Core Profile) Mesa".
    if (version_.rfind("OpenGL", 0) != 0) version_ = "OpenGL " + version_;
    // Swap with the display's refresh; a driver without it swaps at once.
    if (visibility == Visibility::Shown && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

bool GlWindow::open(const std::string& title, Visibility visibility, GlFlavour flavour, std::string& refusal) {
    ask_for(flavour);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= visibility == Visibility::Shown ? SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN;
    if (visibility == Visibility::Shown && windowed_.full_screen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), windowed_.x, windowed_.y, windowed_.width, windowed_.height, flags);
    if (!window_) {
        refusal = sdl_error("cannot open a window for " + std::string(flavour_name(flavour)));
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        // The message is taken before the window is destroyed, as later SDL calls may replace the
        // error text.
        refusal = sdl_error("cannot make an " + std::string(flavour_name(flavour)) + " context");
        SDL_DestroyWindow(window_);
        // The constructor tells from a null window_ that every flavour was refused.
        window_ = nullptr;
        return false;
    }
    return true;
}

// The context goes before its window, and the video system last. Objects that delete GL names,
// such as GlProgram, must be gone by then.
GlWindow::~GlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string GlWindow::describe() const {
    std::string line = "drawing with " + version_;
    if (!fallback_reason_.empty()) line += " (" + fallback_reason_ + ")";
    return line;
}

void GlWindow::drawable_size(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void GlWindow::make_current() { SDL_GL_MakeCurrent(window_, context_); }

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

// SDL's desktop full-screen flag includes the bit of plain full screen, so a non-zero result
// covers both kinds.
bool GlWindow::full_screen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

WindowPlace GlWindow::windowed_place() const {
    WindowPlace now;
    SDL_GetWindowPosition(window_, &now.x, &now.y);
    SDL_GetWindowSize(window_, &now.width, &now.height);
    return now;
}

void GlWindow::toggle_fullscreen() {
    const bool full = full_screen();
    // Noted before the switch, since once full screen SDL would report the screen's position and
    // size instead.
    if (!full) windowed_ = windowed_place();
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// In full screen this gives the remembered windowed place with the flag set, so the next launch
// opens full screen and can still go back to the former size.
WindowPlace GlWindow::place() const {
    if (!full_screen()) return windowed_place();
    WindowPlace place = windowed_;
    place.full_screen = true;
    return place;
}

}  // namespace window
