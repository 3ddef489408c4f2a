#pragma once
// The player's own files beside the saved progress: the controls and the window's
// place, in the folders the XDG rules give them.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace window {

enum class UserFolder { Config, State };

// $XDG_CONFIG_HOME/boulevard (else ~/.config/boulevard), or $XDG_STATE_HOME/boulevard
// (else ~/.local/state/boulevard); nothing when neither the variable nor HOME is set.
std::optional<std::filesystem::path> user_folder(UserFolder folder);

// Makes FILE hold TEXT, making its folder when missing. Written aside and moved into
// place, so a reader never meets half a file. The problem in one line, or empty.
std::string replace_file(const std::filesystem::path& file, std::string_view text);

}  // namespace window
