#pragma once
// Where the asset files come from: folders on a desktop; on a phone, the assets packed
// into the APK, which are no files on a disk; memory in tests. Every asset loader reads
// through one of these. Paths are the ones the loaders build from the assets root
// (root / "scenes" / "garage.json").
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class PathKind { Missing, File, Folder, Other };
enum class Depth { OneLevel, AllBelow };

class FileSource {
public:
    virtual ~FileSource() = default;
    // The whole file. Throws AssetError naming it when it is missing, is not a regular
    // file, or cannot be read.
    virtual std::string read(const std::filesystem::path& file) const = 0;
    virtual PathKind kind(const std::filesystem::path& path) const = 0;
    // What FOLDER holds, files and folders alike (a folder under a file's name is then
    // refused by name when it is read), or all that is below it; sorted, and none when
    // FOLDER is not a folder.
    virtual std::vector<std::filesystem::path> entries(const std::filesystem::path& folder, Depth depth) const = 0;
};

// The files of this machine, read strictly: only regular files, and a named pipe under a
// file's name cannot stall the reader.
std::shared_ptr<const FileSource> local_files();

}  // namespace engine
