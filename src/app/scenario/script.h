#pragma once
// A scenario script read and checked as a whole before any frame runs.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/recording_format.h"

namespace scenario {

class Runner;

struct Command {
    int line = 0;
    std::function<void(Runner&)> run;  // throws Failure when it does not hold
    bool sets_network = false;         // `ads init|fill|fault`: a setting of the advert network
};

struct Script {
    std::string name;  // as given on the command line, for SCRIPT:LINE: messages
    std::vector<Command> commands;
    // A recorded game: what played it, and where it was cut off when it lacks its end
    // (only its whole frames are kept).
    std::optional<app::RecordingOrigin> origin;
    std::optional<app::RecordingCut> cut;
};

// Throws ScriptError "SCRIPT:LINE: reason" for the first line it cannot understand,
// and std::runtime_error when the file cannot be read.
Script read_script(const std::filesystem::path& file);
Script parse_script(const std::string& name, const std::string& text);

// The line that says a cut-off recording was replayed as far as it goes.
std::string cut_notice(const Script& script);

}  // namespace scenario
