#pragma once
// A recorded game shown in the window as it was played, frame by frame at the
// lengths it was played at, with a "REPLAY" badge. The player's input is ignored,
// except Escape (or closing the window), which stops it. It runs on a fresh game,
// so the player's own saved progress is left alone.
#include <filesystem>
#include <iosfwd>
#include <optional>

#include "app/window/gl_flavour.h"
#include "app/window/lighting.h"

namespace window {

struct ReplayOptions {
    std::filesystem::path assets;
    std::filesystem::path script;
    std::optional<std::filesystem::path> autoplay;  // scripted input and pictures, for tests
    GlChoice gl = GlChoice::CoreThenEs;
    TimeOfDay light = TimeOfDay::Day;
};

// The exit status of `boulevard run` for the script: 0 when it played to its end (or was
// stopped), 1 when an expectation failed, 2 when the script cannot be replayed here.
// Throws GlError when no window can be opened.
int replay_in_window(const ReplayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace window
