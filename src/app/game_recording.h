#pragma once
// The recording of one game played in the window: into the file the player named,
// or else into the last game kept for bug reports.
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>

#include "app/recorder.h"
#include "app/recording_file.h"

namespace app {

class Session;

class GameRecording {
public:
    // Throws RecordingError when FILE cannot be written.
    explicit GameRecording(const std::filesystem::path& file);
    // The last game, after moving the one before aside; none, with the reason in `problem`,
    // when it cannot be kept (the game is played all the same).
    static std::unique_ptr<GameRecording> last_game(std::string& problem);

    // The first lines, from the session as play begins; from now on a fault line names the file.
    void begin(Session& session);
    Recorder& recorder() { return recorder_; }
    // What a replay must find, then the rest written out; false, after saying so on ERR,
    // when a write failed.
    bool finish(Session& session, std::ostream& err);

private:
    RecordingFile file_;
    Recorder recorder_;
};

}  // namespace app
