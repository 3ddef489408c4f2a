/*
 * Chooses between a window and a headless run. A replay request is handled first and shows the
 * given script either way; otherwise the game opens in a window, or the guided tour runs headless
 * in its place. Only a missing display or a GlError leads to the headless run. Other failures are
 * written to the error stream and end with status 1, or 2 for an AutoplayError.
 */
#include "app/play.h"

#include <cstdlib>
#include <ostream>

#include "app/recording_file.h"
#include "app/scenario/runner.h"
#include "app/window/autoplay.h"
#include "app/window/game_window.h"
#include "app/window/gl_window.h"
#include "app/window/replay_window.h"
#include "app/window/window_place.h"

namespace app {

namespace {

// Tells only whether the environment names a display, with an empty variable counting as unset.
// The GlError handlers cover a window that still cannot be opened.
bool display_available() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int guided_tour(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    // prefs_file stays unset, so the tour starts from a new installation and not from the player's
    // saved progress.
    scenario::RunOptions run;
    run.assets = options.assets;
    run.quiet = true;
    return scenario::run_scripts(run, {std::string(BOULEVARD_EXAMPLES_DIR) + "/tour.scn"}, out, err);
}

int replay(const PlayOptions& options, const std::filesystem::path& script, std::ostream& out, std::ostream& err) {
    if (display_available()) {
        try {
            return window::replay_in_window({options.assets, script, options.autoplay, options.gl, options.light}, out,
                                            err);
        } catch (const window::GlError& e) {
            // Does not return, so control leaves the try block and reaches the headless run at the
            // end.
            out << "boulevard play: cannot open a window (" << e.what() << "); replaying headless\n";
        } catch (const window::AutoplayError& e) {
            err << "boulevard play: " << e.what() << '\n';
            return 2;
        } catch (const std::exception& e) {  // assets that cannot be used
            err << "boulevard: " << e.what() << '\n';
            return 1;
        }
    } else {
        out << "boulevard play: no display available; replaying headless\n";
    }
    // The autoplay input is not carried over, as it drives the window only.
    scenario::RunOptions run;
    run.assets = options.assets;
    run.quiet = true;
    run.gl = options.gl;
    run.light = options.light;
    return scenario::run_scripts(run, {script.string()}, out, err);
}

}  // namespace

int play(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    // Comes before the display test because replay makes its own, with a different fallback.
    if (options.replay) return replay(options, *options.replay, out, err);
    if (!display_available()) {
        out << "boulevard play: no display available; playing the guided tour headless\n";
        if (options.record) out << "boulevard play: the tour is a script already, so nothing is recorded\n";
        return guided_tour(options, out, err);
    }
    // Handlers are tried from the top, so the std::exception one has to stay last; placed first,
    // it would also take those derived from it.
    try {
        // The braces fill the window's options by position, so their order has to match that
        // struct.
        return window::play_in_window({options.assets, options.prefs_file, options.autoplay, options.controls_file,
                                       options.gl, window::default_window_place_file(), options.record, options.light},
                                      out, err);
    } catch (const window::GlError& e) {
        out << "boulevard play: cannot open a window (" << e.what() << "); playing the guided tour headless\n";
        return guided_tour(options, out, err);
    } catch (const app::RecordingError& e) {
        err << "boulevard play: " << e.what() << '\n';
        return 1;
    } catch (const window::AutoplayError& e) {
        err << "boulevard play: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {  // assets or saved progress that cannot be used
        err << "boulevard: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace app
