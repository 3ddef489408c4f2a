/*
 * Ties a recorder to the file of one game: begin writes the starting state, the recorder is used
 * during play, and finish adds the closing state and reports whether the writing worked.
 */
#include "app/game_recording.h"

#include <ostream>

#include "app/last_game.h"
#include "app/session.h"

namespace app {

// file_ is declared before recorder_, so it is already built when the recorder receives it.
GameRecording::GameRecording(const std::filesystem::path& file) : file_(file), recorder_(file_) {}

std::unique_ptr<GameRecording> GameRecording::last_game(std::string& problem) {
    try {
        return std::make_unique<GameRecording>(make_room_for_last_game(state_folder()));
    } catch (const RecordingError& e) {
        problem = std::string("this game is not kept for bug reports: ") + e.what();
        return nullptr;
    }
}

void GameRecording::begin(Session& session) {
    recorder_.begin(origin_here(session.assets().root()), session.ads(), session.prefs());
    session.world().set_fault_note("the game so far is recorded in " + file_.path().string());
}

bool GameRecording::finish(Session& session, std::ostream& err) {
    recorder_.end(session.world(), session.ads(), session.prefs());
    // Comes before problem() is asked, so that a failure while finishing is noticed too.
    file_.finish();
    if (const auto problem = file_.problem()) {
        err << "boulevard play: the recording " << file_.path().string() << " is incomplete: " << *problem << '\n';
        return false;
    }
    return true;
}

}  // namespace app
