#pragma once
// The last game played is always kept, for bug reports: `play` records into
// last-game.scn in the game's state folder, and the game before it moves to
// previous-game.scn.
#include <filesystem>

namespace app {

// $XDG_STATE_HOME/boulevard, else ~/.local/state/boulevard; throws RecordingError
// when neither can be told.
std::filesystem::path state_folder();

// Makes the folder, moves last-game.scn to previous-game.scn, and returns where the new
// last game goes; throws RecordingError naming what failed.
std::filesystem::path make_room_for_last_game(const std::filesystem::path& folder);

}  // namespace app
