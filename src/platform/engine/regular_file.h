#pragma once
// Files the game reads and writes by name are regular files only: a named pipe under such a
// name would stall it, and a device would swallow or refuse the bytes in its own way.
#include <sys/types.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// "a folder", "a named pipe", "a socket", "a device", or "not a regular file".
std::string kind_of_file(mode_t mode);

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Makes FILE hold exactly BYTES, creating it when missing. Throws FileError naming the file
// and the reason (the system's own, or what the name is when it is not a regular file) when
// it cannot be opened, or any write or the close fails.
void write_regular_file(const std::filesystem::path& file, std::string_view bytes);

}  // namespace engine
