/*
 * Works out the folder for kept games and frees the last-game name in it, turning file system
 * errors into RecordingError.
 */
#include "app/last_game.h"

#include <cstdlib>

#include "app/recording_file.h"

namespace app {

namespace fs = std::filesystem;

fs::path state_folder() {
    // As the XDG rules say, a relative XDG_STATE_HOME is ignored.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state && fs::path(state).is_absolute())
        return fs::path(state) / "boulevard";
    // An empty HOME counts as unset; /home/player gives /home/player/.local/state/boulevard.
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "state" / "boulevard";
    throw RecordingError("no place to keep the last game: neither XDG_STATE_HOME nor HOME is set");
}

fs::path make_room_for_last_game(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // A folder that already exists is no error, so later games pass here as well.
    if (error) throw RecordingError("cannot make the folder " + folder.string() + ": " + error.message());
    const fs::path last = folder / "last-game.scn";
    if (fs::exists(last, error)) {
        // Replaces an older previous-game.scn, so these names hold two games at most.
        fs::rename(last, folder / "previous-game.scn", error);
        if (error) throw RecordingError("cannot keep " + last.string() + " as the previous game: " + error.message());
    }
    return last;
}

}  // namespace app
