/*
 * Keeps files in a map from normalised path to bytes and answers file queries from it. Folders are
 * not stored: they exist through the files below them, so an empty one is Missing. Adding and
 * querying normalise paths the same way, which lets different spellings meet.
 */
#include "support/memory_files.h"

#include <fstream>
#include <iterator>
#include <set>

#include "platform/engine/asset_error.h"

namespace engine_test {

namespace fs = std::filesystem;

namespace {

// "a/./b/" and "a/b" name the same.
fs::path normal(const fs::path& path) {
    // A trailing slash leaves an empty file name, which parent_path then removes.
    fs::path p = path.lexically_normal();
    return p.has_filename() ? p : p.parent_path();
}

// FILE lies in FOLDER, directly or further down.
bool is_under(const fs::path& file, const fs::path& folder) {
    // Compares whole path parts, so ab/c is not under a.
    const auto [end, _] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return end == folder.end() && file != folder;
}

}  // namespace

void MemoryFiles::add(const fs::path& file, std::string bytes) { files_[normal(file)] = std::move(bytes); }

void MemoryFiles::add_copy_of(const fs::path& folder, const fs::path& root) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        add(root / fs::relative(entry.path(), folder), std::string(std::istreambuf_iterator<char>(in), {}));
    }
}

std::string MemoryFiles::read(const fs::path& file) const {
    const auto it = files_.find(normal(file));
    if (it != files_.end()) {
        // Counted under the normalised path, and only when the file is found.
        ++reads_[it->first];
        return it->second;
    }
    if (kind(file) == engine::PathKind::Folder)
        throw engine::AssetError({{file.string(), "", "is a folder, not a file"}});
    throw engine::AssetError({{file.string(), "", "cannot read the file"}});
}

engine::PathKind MemoryFiles::kind(const fs::path& path) const {
    const fs::path wanted = normal(path);
    if (files_.count(wanted)) return engine::PathKind::File;
    for (const auto& [file, _] : files_)
        if (is_under(file, wanted)) return engine::PathKind::Folder;
    return engine::PathKind::Missing;
}

// A folder is there as the paths of the files in it.
std::vector<fs::path> MemoryFiles::entries(const fs::path& folder, engine::Depth depth) const {
    const fs::path wanted = normal(folder);
    std::set<fs::path> found;
    // Climbs from each file through its parents: for folder a, the file a/b/c.txt yields itself
    // and a/b with AllBelow, otherwise just a/b. The set drops folders met through several files
    // and sorts the result.
    for (const auto& [file, _] : files_)
        for (fs::path entry = file; is_under(entry, wanted); entry = entry.parent_path())
            if (depth == engine::Depth::AllBelow || entry.parent_path() == wanted) found.insert(entry);
    return {found.begin(), found.end()};
}

int MemoryFiles::reads(const fs::path& file) const {
    const auto it = reads_.find(normal(file));
    return it == reads_.end() ? 0 : it->second;
}

}  // namespace engine_test
