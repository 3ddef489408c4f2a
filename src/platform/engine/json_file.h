#pragma once
// Reads the JSON of asset files more strictly than JSON itself: only regular files (as the
// file source reads them), no NUL bytes, no duplicate keys, no number the reader cannot
// hold, and nesting within a limit, so that a broken or hostile file is refused with a
// message instead of hanging or crashing the game.
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/engine/file_source.h"

namespace engine {

// Deeper than any real scene; keeps the recursive readers of blueprints far from the stack's end.
inline constexpr std::size_t kMaxNesting = 256;

// Throws AssetError naming FILE, and the JSON location where there is one.
nlohmann::json read_json_file(const std::filesystem::path& file, const FileSource& files = *local_files());
// TEXT as read from FILE (which is only used to name it).
nlohmann::json parse_json_text(std::string_view text, const std::string& file);

}  // namespace engine
