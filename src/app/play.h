#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>

namespace app {

struct PlayOptions {
    std::filesystem::path assets;
    std::optional<std::filesystem::path> prefs_file;  // none: the player's own store
};

// Plays the game. Without a window to open, it says so and plays the guided tour headless.
int play(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
