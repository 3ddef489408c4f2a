#pragma once
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/session.h"
#include "app/window/gl_flavour.h"
#include "app/window/lighting.h"

namespace scenario {

struct Script;

// Plays one script on a fresh game; the commands call back into it.
class Runner {
public:
    Runner(app::Session& session, std::ostream& out, window::GlChoice gl = window::GlChoice::CoreThenEs,
           window::TimeOfDay light = window::TimeOfDay::Day)
        : session_(session), out_(out), gl_(gl), light_(light) {}

    app::Session& session() { return session_; }
    engine::World& world() { return session_.world(); }
    std::ostream& out() { return out_; }
    double fps() const { return 1.0 / session_.world().time().step; }
    // The OpenGL that screenshots are drawn with.
    window::GlChoice gl() const { return gl_; }
    // The light that screenshots show the world in.
    window::TimeOfDay light() const { return light_; }

    // Runs up to n frames; frames that a covering advert or a quit hold back are skipped.
    void frames(long n);
    // One frame of that many real seconds; none while an advert covers the game, after a
    // quit or while the game is in the background. Says whether it ran.
    bool frame(double seconds);

    // In the background (focus lost) no frame runs, as on a phone.
    void set_focus(bool focused) { focused_ = focused; }
    bool focused() const { return focused_; }

    // Hears every frame a command asks for, run or held back (the window's replay
    // draws and keeps time there).
    using FrameObserver = std::function<void(double seconds)>;
    void set_frame_observer(FrameObserver observer) { observer_ = std::move(observer); }

    // Number (counted over every line written) of the first log line `expect log` looks at.
    std::size_t log_start() const { return log_start_; }
    void clear_log();

private:
    app::Session& session_;
    std::ostream& out_;
    std::size_t log_start_ = 0;
    window::GlChoice gl_;
    window::TimeOfDay light_;
    bool focused_ = true;
    FrameObserver observer_;
};

struct RunOptions {
    std::filesystem::path assets;
    std::optional<std::filesystem::path> prefs_file;
    double fps = 60.0;
    bool quiet = false;
    std::optional<std::filesystem::path> log_file;
    window::GlChoice gl = window::GlChoice::CoreThenEs;
    window::TimeOfDay light = window::TimeOfDay::Day;
};

// Plays one script on the runner's fresh game: the network settings that open it, the
// splash, then each command. The exit status: 0 when it held to its end, 1 at the first
// failure (said on ERR as SCRIPT:LINE: what).
int play_script(const Script& script, Runner& runner, std::ostream& err);

// Exit status: 0 when every script held, 1 at the first failure, 2 for a script
// that cannot be understood (checked before anything runs).
int run_scripts(const RunOptions& options, const std::vector<std::string>& scripts, std::ostream& out,
                std::ostream& err);

}  // namespace scenario
