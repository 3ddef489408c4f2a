#pragma once

#include <filesystem>

namespace prefs::detail {

// The last-known-good copy kept beside a store: "prefs.sqlite3.bak".
std::filesystem::path good_copy_of(const std::filesystem::path& file);

// Puts a sound copy in place of FILE, which must no longer exist. False, with FILE still absent,
// when there is no copy or it is not a sound store.
bool restore_good_copy(const std::filesystem::path& copy, const std::filesystem::path& file);

}  // namespace prefs::detail
