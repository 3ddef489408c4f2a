#include "app/scenario/runner.h"

#include <algorithm>
#include <ostream>

#include "app/game_types.h"
#include "app/scenario/errors.h"
#include "app/scenario/script.h"
#include "platform/engine/asset_error.h"

namespace scenario {

void Runner::frames(long n) {
    for (long i = 0; i < n; ++i)
        if (!frame(1.0 / fps())) break;
}

bool Runner::frame(double seconds) {
    const bool ran = focused_ && world().run_frame(seconds);
    if (observer_) observer_(seconds);
    return ran;
}

void Runner::clear_log() { log_start_ = session_.log_lines().written(); }

namespace {

bool start_game(app::Session& session, std::ostream& err) {
    try {
        session.start();
        return true;
    } catch (const std::exception& e) {
        err << "boulevard: " << e.what() << '\n';
        return false;
    }
}

}  // namespace

int play_script(const Script& script, Runner& runner, std::ostream& err) {
    app::Session& session = runner.session();
    // The ad manager makes its first SDK calls as the splash opens, before any command:
    // the network settings that open the script are made before that.
    const auto& commands = script.commands;
    const auto game_start = std::ranges::find_if_not(commands, &Command::sets_network);
    for (auto command = commands.begin();; ++command) {
        if (command == game_start && !start_game(session, err)) return 1;
        if (command == commands.end()) return 0;
        try {
            command->run(runner);
        } catch (const std::exception& e) {
            // A Failure, or an engine error such as a broken scene file met by `load`.
            err << script.name << ':' << command->line << ": " << e.what() << '\n';
            return 1;
        }
    }
}

int run_scripts(const RunOptions& options, const std::vector<std::string>& scripts, std::ostream& out,
                std::ostream& err) {
    app::register_game_types();  // scripts are checked against every class before anything runs
    std::vector<Script> parsed;
    std::optional<app::RecordingOrigin> here;  // made once a recording asks
    for (const std::string& file : scripts) {
        try {
            parsed.push_back(read_script(file));
        } catch (const std::exception& e) {  // a script error, or a script that cannot be read
            err << e.what() << '\n';
            return 2;
        }
        if (const auto& origin = parsed.back().origin) {
            if (!here) here = app::origin_here(options.assets);
            if (const auto problem = app::origin_problem(*origin, *here)) {
                err << file << ": " << *problem << '\n';
                return 2;
            }
        }
    }
    for (const Script& script : parsed) {
        app::SessionOptions session_options{options.assets, options.prefs_file, options.fps, !options.quiet,
                                            options.log_file};
        std::unique_ptr<app::Session> session;
        try {
            session = std::make_unique<app::Session>(session_options);
        } catch (const std::exception& e) {
            err << "boulevard: " << e.what() << '\n';
            return 1;
        }
        // Said even when the log is not shown: the player's progress went back or was lost.
        if (options.quiet && session->prefs().notice()) err << "boulevard: " << *session->prefs().notice() << '\n';
        Runner runner(*session, out, options.gl, options.light);
        const int status = play_script(script, runner, err);
        if (status == 0 && script.cut) err << cut_notice(script) << '\n';
        const bool saved = session->save_before_exit(err);
        if (status != 0) return status;
        if (!saved) return 1;
    }
    return 0;
}

}  // namespace scenario
