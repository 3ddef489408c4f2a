/*
 * Gives a fuzz target a real path for its bytes: a unique folder is made once, each write replaces
 * the single file's contents, and destruction removes the folder.
 */
#include "input_file.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fuzz {

InputFile::InputFile(const char* name) {
    std::error_code ignored;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ignored) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "boulevard-fuzz-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern holds the real path only after this call.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder for the inputs");
    folder_ = pattern;
    file_ = folder_ / name;
}

InputFile::~InputFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

const std::filesystem::path& InputFile::write(const std::uint8_t* data, std::size_t size) const {
    // The temporary stream closes at the end of this statement, before the path is handed to a
    // reader.
    std::ofstream(file_, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file_;
}

}  // namespace fuzz
