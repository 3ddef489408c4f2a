// Commands that use the window's drawing: screenshot.
#include <filesystem>
#include <ostream>

#include "app/scenario/command_families.h"
#include "app/scenario/runner.h"
#include "app/window/gl_window.h"
#include "app/window/screenshot.h"

namespace scenario {

namespace {

// One GL context for every script of the run, made by the first screenshot (a
// script without one needs no graphics at all) and kept until the process ends:
// unloading the GL driver at exit gains nothing.
window::OffscreenRenderer& offscreen(Runner& r) {
    static window::OffscreenRenderer* renderer = nullptr;
    if (!renderer) {
        renderer = new window::OffscreenRenderer(r.gl());
        r.session().log().info("screenshot: " + renderer->window().describe());
    }
    return *renderer;
}

Action screenshot_command(Args& a) {
    const std::filesystem::path file = a.text("FILE.png");
    if (file.extension() != ".png") throw ScriptError("screenshot writes a .png file, not \"" + file.string() + "\"");
    a.end();
    return [file](Runner& r) {
        try {
            window::OffscreenRenderer& renderer = offscreen(r);
            renderer.set_lighting(window::lighting_of(r.light()));
            window::save_png(renderer.draw(r.world(), r.session().ads()), file);
        } catch (const window::GlError& e) {
            throw Failure(std::string("screenshot: ") + e.what());
        }
        r.out() << "screenshot written to " << std::filesystem::absolute(file).lexically_normal().string() << '\n';
    };
}

}  // namespace

CommandTable window_commands() { return {{"screenshot", screenshot_command}}; }

}  // namespace scenario
