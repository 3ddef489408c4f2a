#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>

namespace app {

// Loads every scene, prefab, material and settings file of an assets folder, and the
// player's controls file when there is one, and reports every problem with its file
// and location. Returns the exit status.
int check_assets(const std::filesystem::path& assets, std::ostream& out, std::ostream& err,
                 const std::optional<std::filesystem::path>& controls_file = std::nullopt);

}  // namespace app
