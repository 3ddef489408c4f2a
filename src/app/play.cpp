#include "app/play.h"

#include <cstdlib>
#include <ostream>

#include "app/scenario/runner.h"

namespace app {

namespace {

bool display_available() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

int play(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    out << (display_available() ? "boulevard play: this build has no window yet; playing the guided tour headless\n"
                                : "boulevard play: no display available; playing the guided tour headless\n");
    scenario::RunOptions run;
    run.assets = options.assets;
    run.quiet = true;
    return scenario::run_scripts(run, {std::string(BOULEVARD_EXAMPLES_DIR) + "/tour.scn"}, out, err);
}

}  // namespace app
