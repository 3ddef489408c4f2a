#pragma once
// The game in a window: 1280x720 and resizable, F11 for full screen, and opened
// again where it was left; mouse, touch, keyboard and gamepads; sound; paused while
// the window is in the background; progress committed when it closes.
#include <filesystem>
#include <iosfwd>
#include <optional>

#include "app/window/gl_flavour.h"
#include "app/window/lighting.h"

namespace window {

struct WindowOptions {
    std::filesystem::path assets;
    std::optional<std::filesystem::path> prefs_file;     // none: the player's own store
    std::optional<std::filesystem::path> autoplay;       // scripted input, for tests
    std::optional<std::filesystem::path> controls_file;  // none: the default controls, not kept
    GlChoice gl = GlChoice::CoreThenEs;
    std::optional<std::filesystem::path> place_file;  // none: the window opens at its first size each time
    std::optional<std::filesystem::path> record;      // none: the last game kept for bug reports
    TimeOfDay light = TimeOfDay::Day;
};

// Plays until the window is closed or the game quits; 0 then, or 1 (after naming the keys
// on ERR) when the progress could not be saved. The game is recorded as it is played.
// Throws GlError when no window can be opened, and RecordingError when the file to
// record to cannot be written, before anything is played.
int play_in_window(const WindowOptions& options, std::ostream& out, std::ostream& err);

}  // namespace window
