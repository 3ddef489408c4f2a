/*
 * Gives the app tests their scratch files: scripts written into a temporary folder, and copies of
 * the shipped assets that a test can edit by exact text while the shipped ones stay as they are.
 */
#include "app_files.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/session.h"

namespace app_test {

std::filesystem::path Folder::write(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = dir_ / name;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the text is flushed and the file closed before the path is
    // returned.
    std::ofstream(file) << text;
    return file;
}

std::filesystem::path Folder::copy_assets(const std::string& name) const {
    const std::filesystem::path copy = dir_ / name;
    std::filesystem::copy(app::default_assets(), copy, std::filesystem::copy_options::recursive);
    return copy;
}

std::string read_text(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void replace_in(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    std::string text = read_text(file);
    const auto at = text.find(from);
    // Searching again from one character after the first hit also catches an overlapping repeat.
    if (at == std::string::npos || text.find(from, at + 1) != std::string::npos)
        throw std::runtime_error(file.string() + " does not hold \"" + from + "\" once");
    text.replace(at, from.size(), to);
    std::ofstream(file) << text;
}

}  // namespace app_test
