#pragma once
// Where the window was, how big, and whether it filled the screen, kept between
// launches in $XDG_STATE_HOME/boulevard/window.json (else ~/.local/state/...):
//   {"x": 120, "y": 80, "width": 1280, "height": 720, "full_screen": false}
// The size and position are those of the window when not full screen.
#include <filesystem>
#include <optional>
#include <string>

namespace window {

struct WindowPlace {
    int x = 0, y = 0;
    int width = 0, height = 0;
    bool full_screen = false;
    bool operator==(const WindowPlace&) const = default;
};

std::optional<std::filesystem::path> default_window_place_file();

struct LoadedPlace {
    std::optional<WindowPlace> place;  // none: the window opens as on a first launch
    std::string problem;               // one line when a file was there but could not be used
};
LoadedPlace read_window_place(const std::filesystem::path& file);
// Returns the problem in one line, empty when the file was written.
std::string write_window_place(const std::filesystem::path& file, const WindowPlace& place);

}  // namespace window
