#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>

#include "app/window/gl_flavour.h"
#include "app/window/lighting.h"

namespace app {

struct PlayOptions {
    std::filesystem::path assets;
    std::optional<std::filesystem::path> prefs_file;     // none: the player's own store
    std::optional<std::filesystem::path> autoplay;       // scripted window input, for tests
    std::optional<std::filesystem::path> controls_file;  // none: the default controls, not kept
    window::GlChoice gl = window::GlChoice::CoreThenEs;
    window::TimeOfDay light = window::TimeOfDay::Day;
    std::optional<std::filesystem::path> record;  // none: into the last game kept
    std::optional<std::filesystem::path> replay;  // a recorded game to show instead of playing
};

// Plays the game in a window. Without one to open, it says so in one line and plays the
// guided tour headless, on a fresh game: a demonstration leaves the player's saved
// progress alone. A game played is recorded (see GameRecording); a replay shows one.
int play(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
