#pragma once

#include <filesystem>
#include <string>

namespace prefs_test {

// A path as the store's messages show it: 'path'.
inline std::string quoted(const std::filesystem::path& path) {
    std::string text = "'";
    text += path.string();
    text += '\'';
    return text;
}

}  // namespace prefs_test
