#pragma once

#include <filesystem>

namespace prefs::detail {

// Renames a damaged store file, with its -wal and -shm companions, to a name beside it that
// nothing uses yet ("prefs.sqlite3.damaged-20261229-231500", then "...-2"), and returns it.
// Throws StoreError when the rename fails.
std::filesystem::path move_aside(const std::filesystem::path& file);

}  // namespace prefs::detail
