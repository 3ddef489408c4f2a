// boulevard: the game's executable.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

#include "app/check.h"
#include "app/play.h"
#include "app/scenario/runner.h"
#include "app/session.h"
#include "app/version.h"
#include "app/window/controls.h"
#include "app/window/gl_flavour.h"
#include "app/window/lighting.h"

namespace {

const std::string kVersion = "boulevard " + std::string(app::program_version());

// Called for the top command and for each subcommand, so that "boulevard play --version" answers
// just as "boulevard --version" does.
void add_version(CLI::App& command) { command.set_version_flag("--version", kVersion); }

// Text for the help only; when there is no default file it gives the reason in place of a path.
std::string controls_file_shown() {
    const auto file = window::default_controls_file();
    return file ? file->string() : "none, as neither XDG_CONFIG_HOME nor HOME is set";
}

// The IsMember check runs before the callback, which is why the parsed result is dereferenced
// without a test. A word added to the check must therefore be known to parse_gl_choice too. The
// callback holds a reference to the choice, so that variable must outlive the parsing.
void add_gl_option(CLI::App& command, window::GlChoice& choice) {
    command
        .add_option_function<std::string>(
            "--gl", [&choice](const std::string& word) { choice = *window::parse_gl_choice(word); },
            "Draw only with OpenGL 3.3 core (core) or OpenGL ES 3.0 (es); by default core, else ES")
        ->check(CLI::IsMember({"core", "es"}));
}

// Follows the same pattern as --gl: the list of allowed words and parse_time_of_day have to agree,
// and the target must still exist when the command line is parsed.
void add_light_option(CLI::App& command, window::TimeOfDay& light) {
    command
        .add_option_function<std::string>(
            "--light", [&light](const std::string& word) { light = *window::parse_time_of_day(word); },
            "Show the city by day (day) or at dusk (dusk); by default by day")
        ->check(CLI::IsMember({"day", "dusk"}));
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Boulevard: drive the city, earn cash, buy and paint vehicles."};
    add_version(cli);
    // Neither a bare "boulevard" nor two subcommands will parse, so the code after parsing can
    // count on exactly one of run, check and play.
    cli.require_subcommand(1);

    scenario::RunOptions run_options;
    // The options write straight into the variables bound to them, so a value set before parsing
    // is the default that stays when the option is absent.
    run_options.assets = app::default_assets();
    std::vector<std::string> scripts;
    std::string run_prefs;
    CLI::App* run = cli.add_subcommand("run", "Play scenario scripts headless, frame by frame");
    add_version(*run);
    run->add_option("--prefs", run_prefs, "Use and keep this saved-progress file (default: a new installation)");
    run->add_option("--fps", run_options.fps, "Frames per second of simulated time")->check(CLI::Range(1.0, 1000.0));
    run->add_option("--assets", run_options.assets, "Assets folder");
    run->add_flag("--quiet", run_options.quiet, "Do not echo the debug log");
    std::string run_log;
    run->add_option("--log", run_log, "Also append the debug log to this file");
    add_gl_option(*run, run_options.gl);
    add_light_option(*run, run_options.light);
    run->add_option("SCRIPT", scripts, "Scenario scripts, each run on a fresh game")->required();

    std::string check_dir = app::default_assets().string();
    CLI::App* check = cli.add_subcommand("check", "Check every scene, prefab and settings file of an assets folder");
    add_version(*check);
    check->add_option("DIR", check_dir, "Assets folder");
    std::string check_controls;
    check->add_option("--controls", check_controls,
                      "The controls file to check too (default: " + controls_file_shown() + ", when it is there)");

    app::PlayOptions play_options;
    play_options.assets = app::default_assets();
    CLI::App* play = cli.add_subcommand("play", "Play the game (headless guided tour when there is no display)");
    add_version(*play);
    play->add_option("--assets", play_options.assets, "Assets folder");
    std::string play_prefs, play_autoplay;
    play->add_option("--prefs", play_prefs, "Use and keep this saved-progress file (default: your own)");
    play->add_option("--autoplay", play_autoplay, "Play scripted window input from this file (for tests)");
    add_gl_option(*play, play_options.gl);
    add_light_option(*play, play_options.light);
    std::string play_controls;
    play->add_option("--controls", play_controls,
                     "Keys and gamepad inputs of the controls, written with the defaults when missing (default: " +
                         controls_file_shown() + ")");
    std::string play_record, play_replay;
    play->add_option("--record", play_record, "Record the game as a scenario script in this file");
    // Giving both options is a parse error. --record has to be added first, because get_option
    // looks it up by name and throws when it is not there.
    play->add_option("--replay", play_replay, "Show a recorded game (a scenario script) as it was played")
        ->excludes(play->get_option("--record"));

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version arrive here too, since CLI11 signals them by exceptions; exit
        // prints their text and returns 0, and a nonzero status for real errors.
        return cli.exit(e);
    }

    // A subcommand converts to true once it has been parsed.
    if (*run) {
        // Set only when given: an unset field stands for a new installation, which an empty path
        // would not.
        if (!run_prefs.empty()) run_options.prefs_file = run_prefs;
        if (!run_log.empty()) run_options.log_file = run_log;
        return scenario::run_scripts(run_options, scripts, std::cout, std::cerr);
    }
    // Without --controls the default file is checked; when there is none either, check_assets
    // leaves the controls out.
    if (*check)
        return app::check_assets(
            check_dir, std::cout, std::cerr,
            check_controls.empty() ? window::default_controls_file() : std::filesystem::path(check_controls));
    // From here on the subcommand can only be play, the last of the three. Empty strings again
    // mean that an option was not given, and their fields stay unset.
    if (!play_prefs.empty()) play_options.prefs_file = play_prefs;
    if (!play_autoplay.empty()) play_options.autoplay = play_autoplay;
    play_options.controls_file =
        play_controls.empty() ? window::default_controls_file() : std::filesystem::path(play_controls);
    if (!play_record.empty()) play_options.record = play_record;
    if (!play_replay.empty()) play_options.replay = play_replay;
    return app::play(play_options, std::cout, std::cerr);
}
