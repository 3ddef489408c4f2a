#pragma once
// What makes a scenario script a recording of a game: its first line names the
// program and the assets it was played with, and its last line says it is whole.
// Both are comments, so any reader of scripts takes a recording as it is.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app {

struct RecordingOrigin {
    std::string version;  // of the program that played it
    std::string digest;   // of its assets folder
};

// This program with the assets in ASSETS.
RecordingOrigin origin_here(const std::filesystem::path& assets);
// Why a recording cannot be replayed here: "recorded by boulevard V with assets D, but this
// is boulevard V2 with assets D2"; none when it can.
std::optional<std::string> origin_problem(const RecordingOrigin& recorded, const RecordingOrigin& here);

// "# recorded by boulevard VERSION with assets DIGEST"
std::string origin_line(const RecordingOrigin& origin);
// The origin a script's first line names; none for a script written by hand.
std::optional<RecordingOrigin> recording_origin(std::string_view text);

// The last line of a whole recording.
inline constexpr std::string_view kRecordingEnd = "# end of the recording";

// Where a recording that lacks its end was cut off: after its last whole frame.
struct RecordingCut {
    std::size_t length = 0;  // of the text kept, up to and with that frame's line
    long frames = 0;         // frames kept
    int line = 0;            // the line of the last frame kept (0: none)
};
// None when the recording is whole.
std::optional<RecordingCut> recording_cut(std::string_view text);

}  // namespace app
