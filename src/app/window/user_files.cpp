/*
 * Picks the player's folder from the environment, and replaces files whole, returning file errors
 * as text.
 */
#include "app/window/user_files.h"

#include <cstdlib>
#include <system_error>

#include "platform/engine/regular_file.h"

namespace window {

namespace fs = std::filesystem;

std::optional<fs::path> user_folder(UserFolder folder) {
    const bool config = folder == UserFolder::Config;
    // The XDG rules ignore a relative folder in the variable.
    const char* variable = std::getenv(config ? "XDG_CONFIG_HOME" : "XDG_STATE_HOME");
    // An empty variable counts as unset, and a relative one falls through to HOME.
    if (variable && *variable && fs::path(variable).is_absolute()) return fs::path(variable) / "boulevard";
    const char* home = std::getenv("HOME");
    if (!home || !*home) return std::nullopt;
    return fs::path(home) / (config ? ".config" : ".local/state") / "boulevard";
}

std::string replace_file(const fs::path& file, std::string_view text) {
    // In the same folder as the target, since a rename cannot cross file systems.
    const fs::path partial = fs::path(file).concat(".partial");
    std::error_code failed;
    fs::create_directories(file.parent_path(), failed);
    if (failed) return "cannot write " + file.string() + ": " + failed.message();
    try {
        engine::write_regular_file(partial, text);
    } catch (const engine::FileError& e) {
        return e.what();
    }
    fs::rename(partial, file, failed);
    if (!failed) return "";
    std::error_code ignored;
    // Clears up the partial file with an error code of its own, so that the message below still
    // tells why the rename failed.
    fs::remove(partial, ignored);
    return "cannot write " + file.string() + ": " + failed.message();
}

}  // namespace window
