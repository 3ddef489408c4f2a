#pragma once
#include <filesystem>
#include <iosfwd>

namespace app {

// Loads every scene, prefab, material and settings file of an assets folder and
// reports every problem with its file and location. Returns the exit status.
int check_assets(const std::filesystem::path& assets, std::ostream& out, std::ostream& err);

}  // namespace app
