#include "app/window/user_files.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace window {

namespace fs = std::filesystem;

std::optional<fs::path> user_folder(UserFolder folder) {
    const bool config = folder == UserFolder::Config;
    // The XDG rules ignore a relative folder in the variable.
    const char* variable = std::getenv(config ? "XDG_CONFIG_HOME" : "XDG_STATE_HOME");
    if (variable && *variable && fs::path(variable).is_absolute()) return fs::path(variable) / "boulevard";
    const char* home = std::getenv("HOME");
    if (!home || !*home) return std::nullopt;
    return fs::path(home) / (config ? ".config" : ".local/state") / "boulevard";
}

std::string replace_file(const fs::path& file, std::string_view text) {
    const fs::path partial = fs::path(file).concat(".partial");
    std::error_code failed;
    fs::create_directories(file.parent_path(), failed);
    if (!failed) {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) failed = std::make_error_code(std::errc::io_error);
    }
    if (!failed) fs::rename(partial, file, failed);
    if (!failed) return "";
    std::error_code ignored;
    fs::remove(partial, ignored);
    return "cannot write " + file.string() + ": " + failed.message();
}

}  // namespace window
