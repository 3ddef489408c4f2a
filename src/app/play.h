#pragma once
#include <filesystem>
#include <iosfwd>

namespace app {

struct PlayOptions {
    std::filesystem::path assets;
};

// Plays the game. Without a window to open, it says so and plays the guided tour headless,
// on a fresh game: a demonstration leaves the player's saved progress alone.
int play(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
