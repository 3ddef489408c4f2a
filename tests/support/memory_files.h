#pragma once
// Asset files held in memory, as an APK's packed assets are to the game: no file on
// the disk, folders only as the paths of the files in them.
#include <filesystem>
#include <map>
#include <string>

#include "platform/engine/file_source.h"

namespace engine_test {

class MemoryFiles final : public engine::FileSource {
public:
    void add(const std::filesystem::path& file, std::string bytes);
    // Every file under FOLDER on the disk, at the same path under ROOT.
    void add_copy_of(const std::filesystem::path& folder, const std::filesystem::path& root);

    std::string read(const std::filesystem::path& file) const override;
    engine::PathKind kind(const std::filesystem::path& path) const override;
    std::vector<std::filesystem::path> entries(const std::filesystem::path& folder, engine::Depth depth) const override;
    // How many reads each file has had.
    int reads(const std::filesystem::path& file) const;

private:
    std::map<std::filesystem::path, std::string> files_;
    mutable std::map<std::filesystem::path, int> reads_;
};

}  // namespace engine_test
