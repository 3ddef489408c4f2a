#pragma once
// The loaders read files: each input is written to one before it is read.
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace fuzz {

// A file in a folder of this process's own, on a memory file system where there is one.
class InputFile {
public:
    explicit InputFile(const char* name);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    const std::filesystem::path& write(const std::uint8_t* data, std::size_t size) const;
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path file_;
};

}  // namespace fuzz
