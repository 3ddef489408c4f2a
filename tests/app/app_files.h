#pragma once
// Temporary files for the app tests: scripts, and copies of the shipped assets to break.
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace app_test {

// A fresh folder, removed with everything in it.
class Folder {
public:
    const std::filesystem::path& path() const { return dir_.path(); }
    // Writes TEXT to NAME in the folder (making its folders) and returns the file's path.
    std::filesystem::path write(const std::string& name, const std::string& text) const;
    // A copy of the shipped assets at NAME in the folder.
    std::filesystem::path copy_assets(const std::string& name) const;

private:
    prefs_test::TempDir dir_;
};

std::string read_text(const std::filesystem::path& file);
// Replaces the one occurrence of FROM in FILE; throws when FROM is not there, so that a
// change to the shipped assets shows up here instead of as a test that proves nothing.
void replace_in(const std::filesystem::path& file, const std::string& from, const std::string& to);

}  // namespace app_test
