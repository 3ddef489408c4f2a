#pragma once
#include <filesystem>
#include <string>

namespace app {

// A digest of an assets folder: every regular file's path within it and its bytes, in
// path order, as 16 hexadecimal digits. Two folders with the same digest play the same
// game; a recording names the digest of the assets it was played with.
std::string assets_digest(const std::filesystem::path& folder);

}  // namespace app
