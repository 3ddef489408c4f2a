/*
 * Plays a recorded script through a real session and shows each step on screen. replay_in_window()
 * reads and checks the script, then builds window, session, screen and runner in that order, and
 * the runner calls back into ReplayScreen::show_frame() with the length of a frame. The screen
 * polls for a stop, draws the world and sleeps until the frame is due; a stop travels as an
 * exception from there back to replay_in_window().
 */
#include "app/window/replay_window.h"

#include <SDL2/SDL.h>

#include <ostream>

#include "app/game_types.h"
#include "app/scenario/runner.h"
#include "app/scenario/script.h"
#include "app/session.h"
#include "app/window/autoplay.h"
#include "app/window/frame_drawer.h"
#include "app/window/gl_window.h"
#include "app/window/screenshot.h"
#include "app/window/sound.h"

namespace window {

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Escape or a closed window, in the middle of a command.
struct ReplayStopped {};

// Draws each frame the script asks for and waits out its length.
class ReplayScreen {
public:
    ReplayScreen(app::Session& session, GlWindow& window, std::optional<Autoplay> autoplay, const Lighting& lighting)
        : session_(session), window_(window), autoplay_(std::move(autoplay)) {
        drawer_.set_badge("REPLAY");
        drawer_.set_lighting(lighting);
        start_ = due_ = SDL_GetPerformanceCounter();
    }

    void show_frame(double seconds) {
        const Uint64 per_second = SDL_GetPerformanceFrequency();
        if (autoplay_)
            autoplay_->push_due(static_cast<double>(SDL_GetPerformanceCounter() - start_) / per_second,
                                CanvasPlacement::fit(kWidth, kHeight), SDL_GetWindowID(window_.sdl()),
                                session_.world());
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // The type has no base class, so a handler for std::exception on the way up lets it
            // pass.
            if (event.type == SDL_QUIT) throw ReplayStopped{};
            if (event.type == SDL_KEYDOWN &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
                throw ReplayStopped{};
        }
        overlay_.update(session_.ads(), seconds);
        sound_.update(session_.world());
        int width = 0, height = 0;
        window_.drawable_size(width, height);
        drawer_.draw(session_.world(), session_.ads(), overlay_, {}, width, height);
        // Read before the swap, since the back buffer's contents are undefined after it.
        if (autoplay_)
            if (const std::filesystem::path shot = autoplay_->take_shot(); !shot.empty())
                save_png(read_framebuffer(width, height), shot);
        window_.swap();
        wait(seconds);
    }

private:
    void wait(double seconds) {
        const Uint64 per_second = SDL_GetPerformanceFrequency();
        // The deadline adds up from frame to frame instead of starting at now, so time spent
        // drawing comes out of the sleep. With a counter of 1,000,000 ticks a second, a 0.02 s
        // frame adds 20,000; if drawing took 5,000, the delay is 15 ms.
        due_ += static_cast<Uint64>(seconds * static_cast<double>(per_second));
        const Uint64 now = SDL_GetPerformanceCounter();
        // The comparison comes first because the difference is unsigned and would wrap once the
        // deadline has passed.
        if (now < due_) SDL_Delay(static_cast<Uint32>((due_ - now) * 1000 / per_second));
        // Far behind (a slow machine): go on from here, not in a rush to catch up.
        else if (now - due_ > per_second / 4)
            due_ = now;
    }

    app::Session& session_;
    GlWindow& window_;
    FrameDrawer drawer_;
    AdvertOverlay overlay_;
    Sound sound_;
    std::optional<Autoplay> autoplay_;
    Uint64 start_ = 0, due_ = 0;
};

}  // namespace

int replay_in_window(const ReplayOptions& options, std::ostream& out, std::ostream& err) {
    app::register_game_types();
    scenario::Script script;
    try {
        script = scenario::read_script(options.script);
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 2;
    }
    // Checked before the window opens, so a script that does not fit here ends with status 2 and
    // only a message.
    if (script.origin)
        if (const auto problem = app::origin_problem(*script.origin, app::origin_here(options.assets))) {
            err << script.name << ": " << *problem << '\n';
            return 2;
        }

    std::optional<Autoplay> autoplay;
    if (options.autoplay) autoplay = Autoplay::load(*options.autoplay);
    GlWindow window("Boulevard (replay)", std::nullopt, kWidth, kHeight, Visibility::Shown, VideoDriver::Default,
                    options.gl);
    app::SessionOptions session_options;
    session_options.assets = options.assets;
    app::Session session(session_options);
    // Holds references to the session and window, so it is declared after both and destroyed
    // before them.
    ReplayScreen screen(session, window, std::move(autoplay), lighting_of(options.light));
    scenario::Runner runner(session, out, options.gl, options.light);
    runner.set_frame_observer([&](double seconds) { screen.show_frame(seconds); });
    try {
        const int status = scenario::play_script(script, runner, err);
        if (status == 0 && script.cut) err << scenario::cut_notice(script) << '\n';
        // A cut script that plays through also returns 0, but gets the notice on err instead of
        // this line.
        if (status == 0 && !script.cut)
            out << "boulevard play: the replay of " << script.name << " ended as it was played\n";
        return status;
    } catch (const ReplayStopped&) {
        out << "boulevard play: the replay of " << script.name << " was stopped\n";
        return 0;
    }
}

}  // namespace window
